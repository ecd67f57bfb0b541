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

#else

void* takeLargePageBlock(std::size_t bytes)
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
#ifdef MADV_HUGEPAGE
    // Only a request: where the kernel offers no huge pages it fails, and the
    // block stays in small pages.
    (void)::madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

void releaseLargePageBlock(void* block, std::size_t bytes) noexcept
{
    ::munmap(block, bytes);
}

#endif

} // namespace kestrel
