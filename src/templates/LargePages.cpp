#include "templates/LargePages.h"

#include <cstdint>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTREL_LARGE_PAGES_FROM_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__linux__)
#define KESTREL_LARGE_PAGES_FROM_HEAP 1
#endif

#ifndef KESTREL_LARGE_PAGES_FROM_HEAP
#include <sys/mman.h>

#include <mutex>
#include <utility>
#include <vector>
#endif

namespace kestrel {

#ifdef KESTREL_LARGE_PAGES_FROM_HEAP

void* takeLargePageBlock(std::size_t bytes)
{
    return ::operator new (bytes, std::align_val_t{kLargePageBytes});
}

void releaseLargePageBlock(void* block, std::size_t /*bytes*/) noexcept
{
    ::operator delete (block, std::align_val_t{kLargePageBytes});
}

void giveBackKeptBlocks() noexcept {}

#else

namespace {

// Blocks given back are kept for the next taker of the same size, up to
// kKeptBytes in all, as the heap keeps what is freed: reading a document or
// a template folder again then finds its pages ready instead of asking the
// kernel for fresh ones.
constexpr std::size_t kKeptBytes = std::size_t{128} * 1024 * 1024;

struct KeptBlocks {
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::size_t bytes = 0;
};

KeptBlocks& kept()
{
    static auto* const blocks = new KeptBlocks(); // lives as long as the process
    return *blocks;
}

void* mapBlock(std::size_t bytes);

} // namespace

void* takeLargePageBlock(std::size_t bytes)
{
    {
        KeptBlocks& k = kept();
        const std::lock_guard lock(k.mutex);
        for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it) {
            if (it->second == bytes) {
                void* block = it->first;
                k.blocks.erase(it);
                k.bytes -= bytes;
                return block;
            }
        }
    }
    return mapBlock(bytes);
}

void releaseLargePageBlock(void* block, std::size_t bytes) noexcept
{
    KeptBlocks& k = kept();
    const std::lock_guard lock(k.mutex);
    if (k.bytes + bytes <= kKeptBytes) {
        try {
            k.blocks.emplace_back(block, bytes);
            k.bytes += bytes;
            return;
        } catch (const std::bad_alloc&) { // NOLINT(bugprone-empty-catch): given back below instead
        }
    }
    ::munmap(block, bytes);
}

void giveBackKeptBlocks() noexcept
{
    KeptBlocks& k = kept();
    const std::lock_guard lock(k.mutex);
    for (const auto& [block, bytes] : k.blocks)
        ::munmap(block, bytes);
    k.blocks.clear();
    k.bytes = 0;
}

namespace {

void* mapBlock(std::size_t bytes)
{
    // Mapped one large page longer than asked, then trimmed at both ends to
    // the aligned block: the kernel places a huge page only at an aligned
    // address.
    const std::size_t mapped = bytes + kLargePageBytes;
    void* mapping = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (start + kLargePageBytes - 1) & ~(std::uintptr_t{kLargePageBytes} - 1);
    const std::size_t head = aligned - start;
    const std::size_t tail = mapped - head - bytes;
    auto* block = reinterpret_cast<char*>(aligned); // NOLINT(performance-no-int-to-ptr)
    if (head != 0)
        ::munmap(mapping, head);
    if (tail != 0)
        ::munmap(block + bytes, tail);
        // Every page of the block is made at once: a block is taken only to be
        // filled, and one call costs the kernel far less than a fault for each
        // page. Asking for huge pages before that would make the kernel zero 2 MiB
        // at each first touch, which on a virtual machine whose memory the host
        // has not yet backed costs more than the small pages do (several
        // milliseconds a page). A kernel without the call leaves the pages to
        // their first touch.
#ifdef MADV_POPULATE_WRITE
    (void)::madvise(block, bytes, MADV_POPULATE_WRITE);
#endif
#ifdef MADV_HUGEPAGE
    // Only a request, made once the pages are there: the kernel may merge
    // them into huge pages later, off this thread; where it offers none the
    // call fails and the block stays in small pages.
    (void)::madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

} // namespace

#endif

} // namespace kestrel
