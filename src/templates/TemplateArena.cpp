#include "templates/TemplateArena.h"

#include "templates/LargePages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace kestrel {

std::string_view TemplateArena::keep(std::string_view text)
{
    if (text.empty())
        return {};
    auto* room = static_cast<char*>(allocate(text.size(), 1));
    std::memcpy(room, text.data(), text.size());
    return {room, text.size()};
}

std::string_view TemplateArena::keepShared(std::string_view text)
{
    if (text.empty())
        return {};
    const std::size_t hash = text.size() * 31 + std::size_t{static_cast<unsigned char>(text.front())} * 7
                             + static_cast<unsigned char>(text.back());
    RecentText& recent = recentTexts_[hash % recentTexts_.size()];
    if (!recent.holds(text)) {
        recent.kept = keep(text);
        recent.copied = text.size() <= RecentText::kCopied;
        if (recent.copied)
            std::copy(text.begin(), text.end(), recent.copy.begin());
    }
    return recent.kept;
}

TemplateArena::~TemplateArena()
{
    clear();
}

void TemplateArena::clear()
{
    for (const Block& block : blocks_) {
        if (block.largePages)
            releaseLargePageBlock(block.start, block.bytes);
        else
            ::operator delete[](block.start);
    }
    blocks_.clear();
    nextLargeBlockBytes_ = kLargePageBytes;
    recentTexts_ = {};
    next_ = nullptr;
    end_ = nullptr;
    bytes_ = 0;
}

std::byte* TemplateArena::takeBlock(std::size_t bytes, bool largePages)
{
    blocks_.reserve(blocks_.size() + 1); // so that the push cannot lose the block
    // Heap blocks of operator new[] are aligned for any plain type, and large
    // pages more than that.
    auto* block = static_cast<std::byte*>(largePages ? takeLargePageBlock(bytes) : ::operator new[](bytes));
    blocks_.push_back({block, bytes, largePages});
    bytes_ += bytes;
    return block;
}

void* TemplateArena::allocateInNewBlock(std::size_t size)
{
    if (size >= kFirstBlockBytes) // a block of its own; the current one goes on
        return takeBlock(size, false);
    // The first block from the heap, then large pages of growing size. A new
    // block is aligned for any plain type, so the room starts at its start.
    std::size_t blockBytes = kFirstBlockBytes;
    const bool largePages = !blocks_.empty();
    if (largePages) {
        blockBytes = nextLargeBlockBytes_;
        nextLargeBlockBytes_ = std::min(blockBytes * 2, kLargestBlockBytes);
    }
    std::byte* const block = takeBlock(blockBytes, largePages);
    next_ = block + size;
    end_ = block + blockBytes;
    return block;
}

} // namespace kestrel
