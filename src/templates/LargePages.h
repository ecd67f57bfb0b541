// Memory in whole large pages for the core's big stores (the item pool, the
// template arena): a document of a million items or a folder of a hundred
// thousand templates fills tens of megabytes, and taking them page by page
// costs a fault of the kernel for each 4 KiB, more than the reading itself.
#pragma once

#include <cstddef>

namespace kestrel {

// The size and alignment of a large page: a 2 MiB block so aligned is one
// transparent huge page where the kernel grants them.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} * 1024 * 1024;

// A block of `bytes` (a multiple of kLargePageBytes) aligned to
// kLargePageBytes, taken straight from the kernel with all its pages made in
// one call, and then a request for transparent huge pages. The kernel may
// refuse either (too old a kernel, huge pages off, none free): the block then
// works the same, its pages made at their first touch. Throws
// std::bad_alloc when there is no memory. Under AddressSanitizer the block
// comes from the heap, so that the leak checker sees the pointers it holds.
void* takeLargePageBlock(std::size_t bytes);
// Gives back a block of takeLargePageBlock with its size. Up to 128 MiB of
// given-back blocks stay with the process for the next blocks of their size,
// as the heap keeps freed memory; the rest goes back to the kernel.
void releaseLargePageBlock(void* block, std::size_t bytes) noexcept;
// Gives the kept blocks back to the kernel. Called when a document or a
// template folder has been read: the blocks that the read did not take back
// would otherwise stay resident for nothing.
void giveBackKeptBlocks() noexcept;

} // namespace kestrel
