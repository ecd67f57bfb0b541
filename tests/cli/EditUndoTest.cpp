// orgtool edit's undo, redo and clipboard operations.
#include "cli/Orgtool.h"

#include "support/OrgExample.h"
#include "support/OrgtoolRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kestrel::cli {
namespace {

class EditUndoTest : public ::testing::Test {
protected:
    EditUndoTest() { dir.write("example.org", test::kOrgExample); }
    test::OrgtoolResult edit(std::vector<std::string> ops) const
    {
        ops.insert(ops.begin(), {"edit", (dir / "example.org").string()});
        return test::runOrgtool(ops);
    }

    test::TempDir dir;
};

TEST_F(EditUndoTest, UndoAndRedoWithinTheRun)
{
    struct Case {
        std::vector<std::string> ops;
        std::vector<std::string> same;
    };
    // Each run ends where the run of the surviving operations ends.
    const Case cases[] = {
        {{"--delete", "0", "--undo"}, {"--top", "5", "--undo"}},
        {{"--delete", "0", "--undo", "--redo"}, {"--delete", "0"}},
        {{"--morale", "0=2", "--rename", "3=X", "--undo", "--undo", "--redo"}, {"--morale", "0=2"}},
        {{"--raise", "3", "--command", "1=4", "--undo", "--lower", "5"}, {"--raise", "3", "--lower", "5"}},
        {{"--cut", "2", "--undo"}, {"--up", "0", "--undo"}},
        {{"--duplicate", "5", "--undo", "--redo"}, {"--duplicate", "5"}},
    };
    for (const Case& c : cases) {
        const auto run = edit(c.ops);
        const auto same = edit(c.same);
        EXPECT_EQ(run.status, kExitSuccess) << c.ops[0] << run.err;
        EXPECT_EQ(run.out, same.out) << c.ops[0];
    }
    EXPECT_EQ(edit({"--delete", "0", "--undo"}).out, test::kOrgExample);
}

TEST_F(EditUndoTest, CutPasteAndDuplicateNumberAsTheDocumentDoes)
{
    // The company, cut from the battalion, goes after the independent unit at
    // the top level and takes the next serial numbers (6, 7, 8).
    const auto moved = edit({"--cut", "2", "--paste-after", "5", "--duplicate", "1"});
    EXPECT_EQ(moved.status, kExitSuccess) << moved.err;
    EXPECT_EQ(moved.out, "1\r\n10\r\n6 48\r\n"
                         "B2220001 0 6 1st Battalion\r\n"
                         "    P22403 1 6 HQ\r\n"
                         "    P22403 9 6 HQ\r\n"
                         "    End\r\n"
                         "P22105 5 7 Independent Unit\r\n"
                         "C2210001 6 6 1st Company\r\n"
                         "    P22101 7 6 1st Platoon\r\n"
                         "    P22102 8 6 2nd Platoon\r\n"
                         "    End\r\n");

    // Into an organization: a copy of a platoon at the end of the company.
    const auto into = edit({"--copy", "5", "--paste-into", "2"});
    EXPECT_EQ(into.status, kExitSuccess) << into.err;
    EXPECT_NE(into.out.find("        P22102 4 6 2nd Platoon\r\n        P22105 6 7 Independent Unit\r\n"),
              std::string::npos)
        << into.out;
}

} // namespace
} // namespace kestrel::cli
