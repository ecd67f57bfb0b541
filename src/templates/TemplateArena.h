// The storage of the organization templates' entries, their alternatives and
// their labels: large blocks owned by the database, freed in one step.
#pragma once

#include "templates/LargePages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrel {

// Keeps copies of plain values (arrays of trivially copyable elements, and
// texts) one after another in blocks: the first of kFirstBlockBytes from the
// heap, so that a small template set takes little memory, the next ones
// large pages (takeLargePageBlock) doubling from kLargePageBytes up to
// kLargestBlockBytes, so that a large set costs the kernel few faults. All
// pages of a large block are made when it is taken, so the largest block is
// kept small enough that the unused end of the last one costs little. An
// array of kFirstBlockBytes or more gets a block of its own. Nothing is freed
// before the arena is destroyed, and then everything at once, without a
// destructor per element. What it hands out stays where it is while the
// arena lives.
class TemplateArena {
public:
    static constexpr std::size_t kFirstBlockBytes = std::size_t{256} * 1024;
    static constexpr std::size_t kLargestBlockBytes = std::size_t{4} * 1024 * 1024;

    TemplateArena() = default;
    ~TemplateArena();
    TemplateArena(const TemplateArena&) = delete;
    TemplateArena& operator=(const TemplateArena&) = delete;

    // A copy of the elements, contiguous.
    template <class T>
    std::span<T> keep(std::span<const T> elements)
    {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        if (elements.empty())
            return {};
        void* room = allocate(elements.size_bytes(), alignof(T));
        std::uninitialized_copy(elements.begin(), elements.end(), static_cast<T*>(room));
        return {static_cast<T*>(room), elements.size()};
    }
    template <class T>
    std::span<T> keep(const std::vector<T>& elements)
    {
        return keep(std::span<const T>(elements));
    }
    // A new object in the arena, next to what was kept before it. The arena
    // only frees its memory: whoever holds the object runs its destructor.
    template <class T, class... Args>
    T* make(Args&&... args)
    {
        void* room = allocate(sizeof(T), alignof(T));
        return ::new (room) T(std::forward<Args>(args)...);
    }

    // A copy of the text.
    std::string_view keep(std::string_view text);
    // The same, sharing the copy of an equal text kept this way a short
    // while ago: the labels of entries repeat a few texts over and over.
    std::string_view keepShared(std::string_view text);

    // Frees every block at once, as the destructor does; what was handed out
    // is gone, and the arena starts anew.
    void clear();

    // The bytes of the blocks taken so far.
    std::size_t bytes() const { return bytes_; }

private:
    // Room in the current block when there is enough (the usual case, in
    // line), else from allocateInNewBlock.
    void* allocate(std::size_t size, std::size_t alignment)
    {
        const auto misalignment = reinterpret_cast<std::uintptr_t>(next_) & (alignment - 1);
        const std::size_t padding = misalignment == 0 ? 0 : alignment - misalignment;
        if (next_ != nullptr && static_cast<std::size_t>(end_ - next_) >= padding + size) {
            std::byte* result = next_ + padding;
            next_ = result + size;
            return result;
        }
        return allocateInNewBlock(size);
    }
    void* allocateInNewBlock(std::size_t size);

    struct Block {
        std::byte* start;
        std::size_t bytes;
        bool largePages;
    };
    std::byte* takeBlock(std::size_t bytes, bool largePages);

    std::vector<Block> blocks_;
    std::size_t nextLargeBlockBytes_ = kLargePageBytes;
    // A text that keepShared kept, with a copy of a short one beside the
    // view: comparing with the copy reads only this table, which stays in the
    // caches, rather than the block the text went to long ago.
    struct RecentText {
        static constexpr std::size_t kCopied = 31;
        std::string_view kept;
        std::array<char, kCopied> copy{};
        bool copied = false;

        bool holds(std::string_view text) const
        {
            if (text.size() != kept.size())
                return false;
            return copied ? sameShortText(copy.data(), text.data(), text.size()) : kept == text;
        }
        // Compares texts of at most kCopied characters eight at a time, in
        // line: most labels are short, and a call to memcmp costs more than
        // the comparison.
        static bool sameShortText(const char* a, const char* b, std::size_t size)
        {
            if (size < 8) {
                for (std::size_t i = 0; i < size; ++i) {
                    if (a[i] != b[i])
                        return false;
                }
                return true;
            }
            for (std::size_t i = 0; i + 8 < size; i += 8) {
                if (word(a + i) != word(b + i))
                    return false;
            }
            return word(a + size - 8) == word(b + size - 8);
        }
        static std::uint64_t word(const char* p)
        {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        }
    };
    // The texts that keepShared kept last, by a cheap hash of each.
    std::array<RecentText, 64> recentTexts_{};
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t bytes_ = 0;
};

} // namespace kestrel
