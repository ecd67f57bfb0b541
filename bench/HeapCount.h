// Counts the blocks that the process asks of the heap through operator new,
// so that a benchmark can report heap blocks per item. Include it in exactly
// one source file of a benchmark executable: it replaces the global
// allocation functions of that executable.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kestrel::bench {

inline std::size_t g_heapBlocks = 0;

// Heap blocks asked for since the program started.
inline std::size_t heapBlocks()
{
    return g_heapBlocks;
}

} // namespace kestrel::bench

// The replacements below pair malloc with free themselves; the compiler, which
// sees both ends inlined, would take them for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t bytes)
{
    ++kestrel::bench::g_heapBlocks;
    if (void* block = std::malloc(bytes != 0 ? bytes : 1))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t bytes, std::align_val_t alignment)
{
    ++kestrel::bench::g_heapBlocks;
    const auto align = static_cast<std::size_t>(alignment);
    if (void* block = std::aligned_alloc(align, (bytes + align - 1) / align * align))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t /*bytes*/) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t /*alignment*/) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t /*bytes*/, std::align_val_t /*alignment*/) noexcept
{
    std::free(block);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
