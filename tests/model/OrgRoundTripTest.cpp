// Whatever an organization file holds, what is read from it writes a file
// that reads back and writes the very same bytes again.
#include "support/OrgRoundTrip.h"
#include "support/OrgExample.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// Each case goes through the round trip on its own; a failing case prints its text, and the other
// cases still run.
TEST(OrgRoundTrip, WriteReadWriteGivesTheSameBytes)
{
    // These are shared opening lines that the structured cases extend; the bare cases check that
    // empty text, one byte, or text cut off inside these lines also round-trip.
    const std::string header = "1\n9\n6 48\n";
    // The case with the embedded NUL passes an explicit length, sizeof minus the terminator,
    // because building from a plain C string would stop at the NUL.
    const std::string cases[] = {
        test::kOrgExample,
        "",
        "x",
        "1\n9\n6",
        header + "B1 0 6 b\n    P22101 1 6 p\n    C2 2 6 c\n        P3 3 6 q\n",
        header + "C1 0 6 c\nP2 1 6 p\nEnd\n",
        header + "P1 0 6 a\nB2 1 6 b\n    P3 2 6 q\n    P4 x\nP5 3 6 c\n",
        header + "X1 0 6 x\nc2 1 6 y\nP-1 -5 -7 neg\nP0x1f 0x10 010 hex\n",
        header + "P1 0 6\nP2 0 6 " + std::string(2000, 'n') + "\n",
        header + "C1 0 6\rname\r\n    End\r\nP1 2 3 \t tabbed \t\n",
        std::string("1\n9\n6 48\nP1 0 6 a\0b\n", sizeof "1\n9\n6 48\nP1 0 6 a\0b\n" - 1),
        "2147483647\n-2147483648\n99 99999999999\nP4294967295 2147483647 -2147483648 big\n",
    };
    // An empty result counts as a pass; PrintToString escapes the input so carriage returns, tabs
    // and the NUL show in the message.
    for (const std::string& text : cases)
        EXPECT_EQ(test::orgWriteReadWriteDiffers(text), "") << testing::PrintToString(text);
}

TEST(OrgRoundTrip, DeepDocumentsKeepTheirShape)
{
    std::string text = "1\n9\n6 48\n";
    // This builds 3000 lines one after another, the second field counting from 0 to 2999.
    for (int i = 0; i < 3000; ++i)
        text += "C1 " + std::to_string(i) + " 6 c\n";
    EXPECT_EQ(test::orgWriteReadWriteDiffers(text), "");
}

} // namespace
} // namespace kestrel
