#include "templates/TemplateArena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kestrel {

std::string_view TemplateArena::keep(std::string_view text)
{
    if (text.empty())
        return {};
    auto* room = static_cast<char*>(allocate(text.size(), 1));
    std::memcpy(room, text.data(), text.size());
    return {room, text.size()};
}

std::string_view TemplateArena::keepShared(std::string_view text)
{
    if (text.empty())
        return {};
    const std::size_t hash = text.size() * 31 + std::size_t{static_cast<unsigned char>(text.front())} * 7
                             + static_cast<unsigned char>(text.back());
    std::string_view& recent = recentTexts_[hash % recentTexts_.size()];
    if (recent != text)
        recent = keep(text);
    return recent;
}

void* TemplateArena::allocate(std::size_t size, std::size_t alignment)
{
    const auto misalignment = reinterpret_cast<std::uintptr_t>(next_) % alignment;
    std::size_t padding = misalignment == 0 ? 0 : alignment - misalignment;
    if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < padding + size) {
        // Blocks of operator new[] are aligned for any plain type.
        const std::size_t blockBytes = std::max(size, kBlockBytes);
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(blockBytes));
        bytes_ += blockBytes;
        std::byte* block = blocks_.back().get();
        if (size >= kBlockBytes) // a block of its own; the current one goes on
            return block;
        next_ = block;
        end_ = block + blockBytes;
        padding = 0;
    }
    std::byte* result = next_ + padding;
    next_ = result + size;
    return result;
}

} // namespace kestrel
