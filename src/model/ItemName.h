// The name of a created item: short names inside the item, longer ones in the
// item pool.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kestrel {

// Most names fit the kInlineLength characters kept inside the item itself;
// a longer name is kept in the item pool, its address and length in place of
// the characters. Either way the name reads as a std::string_view.
class ItemName {
public:
    static constexpr std::size_t kInlineLength = 21;

    ItemName() = default;
    ItemName(std::string_view text) { assign(text); }
    ItemName(const ItemName& other) { assign(other.view()); }
    ItemName(ItemName&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = {}; }
    ItemName& operator=(const ItemName& other)
    {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    ItemName& operator=(ItemName&& other) noexcept
    {
        if (this != &other) {
            clear();
            bytes_ = other.bytes_;
            other.bytes_ = {};
        }
        return *this;
    }
    ItemName& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    ~ItemName() { clear(); }

    void assign(std::string_view text);
    void clear() noexcept;
    void swap(ItemName& other) noexcept { std::swap(bytes_, other.bytes_); }

    const char* data() const { return isInline() ? bytes_.data() : outside(); }
    std::size_t size() const { return isInline() ? tag() : outsideLength(); }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return {data(), size()}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const ItemName& a, const ItemName& b) { return a.view() == b.view(); }
    friend bool operator==(const ItemName& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ItemName& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const ItemName& a, const std::string& b) { return a.view() == b; }

private:
    // The last byte holds the length of an inline name, or kOutside.
    static constexpr std::size_t kTag = kInlineLength;
    static constexpr std::uint8_t kOutside = 0xFF;

    std::uint8_t tag() const { return static_cast<std::uint8_t>(bytes_[kTag]); }
    bool isInline() const { return tag() != kOutside; }
    const char* outside() const;
    std::size_t outsideLength() const;

    std::array<char, kInlineLength + 1> bytes_{};
};

std::ostream& operator<<(std::ostream& out, const ItemName& name);

} // namespace kestrel
