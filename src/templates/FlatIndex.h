// A hash table from 64-bit keys to small values for the template database's
// lookups: one array of slots with linear probing, so that a lookup touches one
// or two cache lines instead of a bucket list and a node.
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

// Value{} marks an empty slot, so stored values must differ from it (a
// non-null pointer, a count of at least 1).
template <typename Value>
class FlatIndex {
public:
    const Value* find(std::uint64_t key) const
    {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.value == Value{})
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }

    // Starts loading the slot where a lookup of the key begins.
    void prefetchKey(std::uint64_t key) const
    {
        if (!slots_.empty())
            prefetch(&slots_[home(key)]);
    }

    // Stores the value unless the key is present; returns the key's value and
    // whether it was stored now.
    std::pair<Value*, bool> tryEmplace(std::uint64_t key, Value value)
    {
        if ((size_ + 1) * 2 > slots_.size())
            grow();
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.value == Value{}) {
                slot.key = key;
                slot.value = value;
                ++size_;
                return {&slot.value, true};
            }
            if (slot.key == key)
                return {&slot.value, false};
        }
    }

    std::size_t size() const { return size_; }

private:
    struct Slot {
        std::uint64_t key = 0;
        Value value{};
    };

    std::size_t home(std::uint64_t key) const
    {
        // Fibonacci hashing: the high bits of the product are well mixed.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        const std::size_t capacity = old.empty() ? 1024 : old.size() * 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1)
            --shift_;
        size_ = 0;
        for (const Slot& slot : old) {
            if (!(slot.value == Value{}))
                tryEmplace(slot.key, slot.value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 64;
};

} // namespace kestrel
