#include "model/ItemName.h"

#include "model/ItemPool.h"

#include <cstring>
#include <ostream>

namespace kestrel {

// An outside name keeps, in place of its characters, the address of its
// text in the pool and then its length, each copied in and out byte by byte
// (the bytes have no alignment of their own).
const char* ItemName::outside() const
{
    const char* text = nullptr;
    std::memcpy(static_cast<void*>(&text), bytes_.data(), sizeof text);
    return text;
}

std::size_t ItemName::outsideLength() const
{
    std::uint32_t length = 0;
    std::memcpy(&length, bytes_.data() + sizeof(const char*), sizeof length);
    return length;
}

void ItemName::clear() noexcept
{
    if (!isInline())
        ItemPool::release(const_cast<char*>(outside()), outsideLength());
    bytes_ = {};
}

void ItemName::assign(std::string_view text)
{
    if (text.size() <= kInlineLength) {
        if (!isInline()) {
            // The text may be part of this name's own outside text.
            std::array<char, kInlineLength + 1> bytes{};
            std::memcpy(bytes.data(), text.data(), text.size());
            bytes[kTag] = static_cast<char>(text.size());
            clear();
            bytes_ = bytes;
            return;
        }
        // Straight into place (the text may be this very name's): staging
        // the bytes elsewhere and copying them over in wider words would
        // make the processor wait for the narrow writes to land.
        std::memmove(bytes_.data(), text.data(), text.size());
        bytes_[kTag] = static_cast<char>(text.size());
        return;
    }
    // Room first: the text may be this very name's.
    auto* room = static_cast<char*>(ItemPool::allocate(text.size()));
    std::memcpy(room, text.data(), text.size());
    clear();
    const auto length = static_cast<std::uint32_t>(text.size());
    const char* stored = room;
    std::memcpy(bytes_.data(), static_cast<const void*>(&stored), sizeof stored);
    std::memcpy(bytes_.data() + sizeof stored, &length, sizeof length);
    bytes_[kTag] = static_cast<char>(kOutside);
}

std::ostream& operator<<(std::ostream& out, const ItemName& name)
{
    return out << name.view();
}

} // namespace kestrel
