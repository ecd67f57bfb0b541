#include "support/ModelTestSupport.h"

#include "model/DocumentChange.h"

#include <gtest/gtest.h>

#include <streambuf>

namespace kestrel {
namespace {

// Counts what is written and keeps none of it.
class CountingBuffer : public std::streambuf {
public:
    std::size_t count = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        count += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override
    {
        ++count;
        return traits_type::not_eof(c);
    }
};

constexpr int kDepth = 1'000'000;

// A file of kDepth organization lines, each inside the one before, none closed.
std::string deeplyNestedFile()
{
    std::string text = "1\n0\n6 48\n";
    text.reserve(text.size() + static_cast<std::size_t>(kDepth) * 24);
    for (int i = 0; i < kDepth; ++i) {
        text += i == 0 ? "" : " ";
        text += "C2210001 ";
        text += std::to_string(i);
        text += " 6 n\n";
    }
    return text;
}

// Every walk over a document this deep must keep its own stack: a recursive
// one would overflow the thread's stack long before the end.
TEST(DeepNestingTest, AMillionNestedOrganizations)
{
    CreatedList list;
    ASSERT_TRUE(test::readText(list, deeplyNestedFile()));
    ASSERT_EQ(list.items().size(), 1u);
    CreatedUnit& top = *list.items()[0];

    CreatedUnit* deepest = list.findBySerialNumber(kDepth - 1);
    ASSERT_NE(deepest, nullptr);
    EXPECT_TRUE(deepest->asOrg()->children().empty());
    EXPECT_EQ(deepest->parent()->serialNumber, kDepth - 2);

    top.setMorale(3);
    EXPECT_EQ(deepest->morale, 3);
    top.setCommandRating(1);
    top.clearMark();
    EXPECT_FALSE(top.hasLeaders());
    std::vector<CreatedUnit*> lowest;
    top.collectLowestElements(lowest);
    ASSERT_EQ(lowest.size(), 1u);
    EXPECT_EQ(lowest[0], deepest);

    CountingBuffer counter;
    std::ostream out(&counter);
    ASSERT_TRUE(list.write(out).good());
    EXPECT_GT(counter.count, static_cast<std::size_t>(kDepth) * 2 * 200);

    // Appended to another document as Append does it.
    CreatedList other;
    other.addItem(test::makeItem(0, 22101, "first"), 6);
    std::vector<std::unique_ptr<CreatedUnit>> items;
    items.push_back(list.takeItem(0));
    makeInsert(TreePlace{nullptr, 1}, std::move(items), "Append")->apply(other, nullptr);
    EXPECT_TRUE(list.items().empty());
    ASSERT_EQ(other.items().size(), 2u);
    EXPECT_EQ(other.findBySerialNumber(kDepth)->level, 1);
    EXPECT_EQ(other.nextSerialNumber, kDepth + 1);

    other.clear();
    EXPECT_TRUE(other.items().empty());
}

TEST(DeepNestingTest, ABrokenLineAtTheBottomDestroysTheWholeItem)
{
    std::string text = deeplyNestedFile();
    text += " P1 x\n";
    CreatedList list;
    list.addItem(test::makeItem(0, 22101, "old"), 6);
    EXPECT_FALSE(test::readText(list, text));
    EXPECT_TRUE(list.items().empty());
}

} // namespace
} // namespace kestrel
