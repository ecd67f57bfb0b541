/*
 * Serves small allocations from per-size free lists carved out of growing blocks, and passes
 * larger ones to the global operator new. Sizes round up to multiples of kAlignment. Each size
 * class keeps a singly linked list of freed slots, threaded through the slots themselves, and a
 * bump range in its newest block. A global count of live slots lets the pool hand back every block
 * once the last slot is released. Under AddressSanitizer, memory not handed out and freed slots
 * are poisoned.
 */
#include "model/ItemPool.h"

#include "templates/LargePages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTREL_POOL_POISONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KESTREL_POOL_POISONS 1
#endif

#ifdef KESTREL_POOL_POISONS
#include <sanitizer/asan_interface.h>
#define KESTREL_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define KESTREL_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define KESTREL_POISON(address, size) ((void)(address), (void)(size))
#define KESTREL_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace kestrel {

namespace {

constexpr std::size_t kGrain = ItemPool::kAlignment;
// One class per multiple of the grain up to kLargestSlot, so class i holds slots of (i + 1)
// grains.
constexpr std::size_t kClassCount = ItemPool::kLargestSlot / kGrain;
constexpr std::size_t kFirstBlockBytes = 4096;
static_assert(ItemPool::kBlockBytes == kLargePageBytes, "the largest blocks are whole large pages");

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    // The part of the newest block of this size not handed out yet.
    char* next = nullptr;
    char* end = nullptr;
    // The first blocks of a size are small, so that a small document takes
    // little memory; each block doubles the last, up to kBlockBytes, the
    // large pages.
    std::size_t nextBlockBytes = kFirstBlockBytes;
};

struct Block {
    char* start;
    std::size_t bytes;
};

struct PoolState {
    std::array<SizeClass, kClassCount> classes{};
    std::vector<Block> blocks;
    std::size_t inUse = 0;

    // The pool is created with new in state() and never destroyed.
    ~PoolState() = delete; // lives as long as the process: items of static documents outlive any destructor order

    void releaseBlocks() noexcept
    {
        for (const Block& block : blocks) {
            KESTREL_UNPOISON(block.start, block.bytes);
            // Blocks of exactly kBlockBytes came from takeLargePageBlock and go back through its
            // matching release; all other blocks came from aligned new.
            if (block.bytes == ItemPool::kBlockBytes)
                releaseLargePageBlock(block.start, block.bytes);
            else
                ::operator delete (block.start, std::align_val_t{alignof(std::max_align_t)});
        }
        blocks.clear();
        // Resetting the classes clears every free list and bump range that pointed into the freed
        // blocks.
        classes = {};
    }
};

PoolState& state()
{
    static auto* const pool = new PoolState();
    return *pool;
}

std::size_t classOf(std::size_t bytes)
{
    // With grain g, sizes 1 to g map to class 0 and g+1 to 2g map to class 1.
    return (bytes + kGrain - 1) / kGrain - 1;
}

} // namespace

void* ItemPool::allocate(std::size_t bytes)
{
    // A zero size is taken as one byte so it gets a real slot; release applies the same rule to
    // find the same class.
    if (bytes == 0)
        bytes = 1;
    // The size given to release must equal the one given here, since it alone decides between
    // operator delete and the free lists.
    if (bytes > kLargestSlot)
        return ::operator new(bytes);
    PoolState& pool = state();
    SizeClass& sizeClass = pool.classes[classOf(bytes)];
    const std::size_t slot = (classOf(bytes) + 1) * kGrain;
    void* result = nullptr;
    if (sizeClass.free != nullptr) {
        FreeSlot* taken = sizeClass.free;
        KESTREL_UNPOISON(taken, slot);
        sizeClass.free = taken->next;
        result = taken;
    } else {
        // Before the first block, next and end are both null, so the difference is 0 and a block
        // is taken; a leftover smaller than a slot stays unused.
        if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < slot) {
            const std::size_t blockBytes = sizeClass.nextBlockBytes;
            // Block sizes double per class: 4096, 8192 and so on, up to kBlockBytes.
            sizeClass.nextBlockBytes = std::min(blockBytes * 2, ItemPool::kBlockBytes);
            auto* block =
                static_cast<char*>(blockBytes == ItemPool::kBlockBytes
                                       ? takeLargePageBlock(blockBytes)
                                       : ::operator new (blockBytes, std::align_val_t{alignof(std::max_align_t)}));
            pool.blocks.push_back({block, blockBytes});
            KESTREL_POISON(block, blockBytes);
            sizeClass.next = block;
            sizeClass.end = block + blockBytes;
        }
        result = sizeClass.next;
        sizeClass.next += slot;
        KESTREL_UNPOISON(result, slot);
    }
    ++pool.inUse;
    return result;
}

void ItemPool::release(void* pointer, std::size_t bytes) noexcept
{
    if (pointer == nullptr)
        return;
    if (bytes == 0)
        bytes = 1;
    if (bytes > kLargestSlot) {
        ::operator delete(pointer);
        return;
    }
    PoolState& pool = state();
    SizeClass& sizeClass = pool.classes[classOf(bytes)];
    auto* slot = static_cast<FreeSlot*>(pointer);
    slot->next = sizeClass.free;
    sizeClass.free = slot;
    // The whole slot is poisoned, its link included: the pool unpoisons the
    // slot before it reads the link again.
    KESTREL_POISON(slot, (classOf(bytes) + 1) * kGrain);
    // When the last live slot is freed, all blocks go back, and the next allocation starts again
    // at 4096-byte blocks.
    if (--pool.inUse == 0)
        pool.releaseBlocks();
}

std::size_t ItemPool::blockCount() noexcept
{
    return state().blocks.size();
}

std::size_t ItemPool::slotsInUse() noexcept
{
    return state().inUse;
}

} // namespace kestrel
