// A hash table from 32-bit keys to small slots for the template database's
// lookups: one array of slots with linear probing, so that a lookup touches one
// cache line instead of a bucket list and a node, and slots kept small so that
// the table stays in the processor's caches as far as it can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestrel {

// Asks the processor to start loading the memory at the address, so that a
// later read finds it in the cache. Only a hint; it changes no result.
inline void prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// A Slot holds its own key as `std::uint32_t key` and tells with `empty()`
// whether it is free; a default-constructed Slot is free, and a stored one
// must not be (a non-null pointer, a count of at least 1).
//
// With RunBits above 0, the keys that differ only in their lowest RunBits bits
// start at neighbouring slots, for a table whose lookups go to keys close to
// each other (see home()). Keys stored in dense runs make longer probes for
// the keys that are absent; the table is kept at most half full, which keeps
// those short too.
template <typename Slot, int RunBits = 0>
class FlatIndex {
public:
    const Slot* find(std::uint32_t key) const
    {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.empty())
                return nullptr;
            if (slot.key == key)
                return &slot;
        }
    }

    // Starts loading the slot where a lookup of the key begins.
    void prefetchKey(std::uint32_t key) const
    {
        if (!slots_.empty())
            prefetch(&slots_[home(key)]);
    }

    // Stores the slot unless its key is present; returns the key's slot and
    // whether it was stored now.
    std::pair<Slot*, bool> tryEmplace(const Slot& stored)
    {
        // At most half full: probes stay short, also for the absent keys
        // beside a run of stored ones.
        if ((size_ + 1) * 2 > slots_.size())
            grow();
        for (std::size_t i = home(stored.key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.empty()) {
                slot = stored;
                ++size_;
                return {&slot, true};
            }
            if (slot.key == stored.key)
                return {&slot, false};
        }
    }

    std::size_t size() const { return size_; }

private:
    // With runs of 16 keys (RunBits 4), the keys of a run start at 16
    // neighbouring slots, a few cache lines: reference numbers of one nation
    // and level lie close together and a file's lookups go to them, so these
    // touch few lines rather than one line per key, and stay in the caches
    // while the file is read. The runs themselves are spread by Fibonacci
    // hashing (the high bits of the product are well mixed). Called on a
    // table with slots only; the mask keeps the shift defined all the same.
    std::size_t home(std::uint32_t key) const
    {
        const auto run =
            static_cast<std::size_t>((std::uint64_t{key >> RunBits} * 0x9E3779B97F4A7C15ull) >> (shift_ & 63));
        return ((run << RunBits) | (key & ((1u << RunBits) - 1))) & mask_;
    }

    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        const std::size_t capacity = old.empty() ? 256 : old.size() * 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1)
            --shift_;
        // The keys are known to differ and the table to have room, so each
        // goes to the first free slot from its home without a comparison.
        for (const Slot& slot : old) {
            if (slot.empty())
                continue;
            std::size_t i = home(slot.key);
            while (!slots_[i].empty())
                i = (i + 1) & mask_;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 64;
};

} // namespace kestrel
