// The memory of created items: their objects, their longer names and their
// organizations' children lists, carved from large blocks instead of one heap
// block each.
#pragma once

#include <cstddef>
#include <new>

namespace kestrel {

// A small-object allocator shared by every document of the process.
//
// Contract:
// - allocate(bytes) hands out room for bytes (rounded up to a multiple of 8,
//   aligned to 8); release(pointer, bytes) takes it back with the same byte
//   count. Requests above kLargestSlot go to the heap as they are.
// - Slots of one size come from blocks of one size each, from 4 KiB for the
//   first block of a size doubling up to kBlockBytes, so that a small
//   document takes little memory; the blocks of kBlockBytes are large pages
//   (takeLargePageBlock), so that a large one costs the kernel few faults.
//   A freed slot goes on its size's free list and is handed out again first
//   (last freed, first out). Blocks return to the system all together once no
//   slot of the pool is in use, as when the last document closes.
// - Items are made before they know their document (a build, a paste, a file
//   read into a fresh document), so the pool is not tied to one: an item moves
//   between documents, undo histories and the clipboard by handing over its
//   owner, never by copying its memory.
// - Not thread-safe: the core runs on one thread.
// - With AddressSanitizer, free slots and the untouched part of a block are
//   poisoned, so a use of a released item is reported as it would be on the
//   heap.
class ItemPool {
public:
    static constexpr std::size_t kLargestSlot = 512;
    // Every slot is a multiple of this many bytes and aligned to it.
    static constexpr std::size_t kAlignment = 8;
    static constexpr std::size_t kBlockBytes = std::size_t{2} * 1024 * 1024;

    static void* allocate(std::size_t bytes);
    static void release(void* pointer, std::size_t bytes) noexcept;

    // Blocks taken from the heap and slots in use, for the benchmarks.
    static std::size_t blockCount() noexcept;
    static std::size_t slotsInUse() noexcept;
};

// A standard allocator over the pool, for the children lists.
template <class T>
struct ItemPoolAllocator {
    using value_type = T;

    ItemPoolAllocator() = default;
    template <class U>
    ItemPoolAllocator(const ItemPoolAllocator<U>& /*other*/) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(ItemPool::allocate(count * sizeof(T))); }
    void deallocate(T* pointer, std::size_t count) noexcept { ItemPool::release(pointer, count * sizeof(T)); }

    friend bool operator==(const ItemPoolAllocator&, const ItemPoolAllocator&) { return true; }
};

} // namespace kestrel
