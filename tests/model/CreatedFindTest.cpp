#include "support/ModelTestSupport.h"

#include "model/CreatedFind.h"
#include "model/TreeWalk.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::addChild;
using test::makeItem;

// A document in tree order: serial numbers 1 to 6.
//   1 1st Battalion (2 A Company (3 1st Platoon, 4 2nd Platoon)), 5 2nd Battalion (6 Compagnie Blindée)
class CreatedFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreatedUnit& first = document.appendItem(makeItem(2, 2220001, "1st Battalion"));
        CreatedUnit& company = addChild(first, 1, 2210001, "A Company");
        addChild(company, 0, 22101, "1st Platoon");
        addChild(company, 0, 22101, "2nd Platoon");
        CreatedUnit& second = document.appendItem(makeItem(2, 2220001, "2nd Battalion"));
        addChild(second, 1, 2210001, "Compagnie Blind\xE9\x65");
        int serial = 1;
        for (const auto& top : document.items())
            walkPreOrder(*top, [&](CreatedUnit& item) {
                item.serialNumber = serial++;
                return WalkStep::Descend;
            });
    }

    const CreatedUnit* bySerial(int serial) const { return document.findBySerialNumber(serial); }

    // The serial numbers of the matches, following Find Next (or Previous) from
    // the item with the serial number (0 for none) round the whole document.
    std::string chain(std::string_view text, int fromSerial, CreatedFind::Direction direction, int steps = 4) const
    {
        const CreatedFind find(text);
        const CreatedUnit* at = fromSerial == 0 ? nullptr : bySerial(fromSerial);
        std::string serials;
        for (int i = 0; i < steps; ++i) {
            at = find.find(document, at, direction);
            serials += (serials.empty() ? "" : " ")
                       + (at == nullptr ? std::string("-") : std::to_string(at->serialNumber));
        }
        return serials;
    }

    CreatedList document;
};

TEST_F(CreatedFindTest, NextAndPreviousGoRoundTheDocumentInTreeOrder)
{
    using D = CreatedFind::Direction;
    const struct {
        const char* text;
        int from;
        D direction;
        const char* expected;
    } cases[] = {
        {"platoon", 0, D::Next, "3 4 3 4"},
        {"platoon", 0, D::Previous, "4 3 4 3"},
        {"PLATOON", 3, D::Next, "4 3 4 3"},
        {"2nd", 4, D::Next, "5 4 5 4"},
        {"2nd", 5, D::Previous, "4 5 4 5"},
        {"battalion", 6, D::Next, "1 5 1 5"},
        {"blinde", 2, D::Next, "6 6 6 6"}, // the only match, found again from itself
        {"BLIND\xC9", 0, D::Previous, "6 6 6 6"},
        {"4", 1, D::Next, "4 4 4 4"},       // a serial number
        {" 6 ", 6, D::Previous, "6 6 6 6"}, // blanks around it aside
        {"1", 0, D::Next, "1 3 1 3"},       // serial 1, and "1st" in labels
        {"cavalry", 1, D::Next, "- - - -"},
        {"", 0, D::Next, "- - - -"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chain(c.text, c.from, c.direction), c.expected) << c.text << " from " << c.from;
}

TEST_F(CreatedFindTest, MatchesLabelsOrSerialNumbers)
{
    EXPECT_TRUE(CreatedFind("company").matches(*bySerial(2)));
    EXPECT_TRUE(CreatedFind("2").matches(*bySerial(2)));
    EXPECT_FALSE(CreatedFind("2").matches(*bySerial(1)));
    EXPECT_FALSE(CreatedFind("").matches(*bySerial(1)));
    EXPECT_TRUE(CreatedFind("").empty());
    // A number too large to be a serial number is only text.
    EXPECT_FALSE(CreatedFind("99999999999").matches(*bySerial(1)));
}

} // namespace
} // namespace kestrel
