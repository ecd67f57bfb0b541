/*
 * Runs orgtool's cat, show and edit commands against kExample, a small org document that the
 * fixture writes into a fresh TempDir for every test. Documents start with a version line of 1 and
 * two more header lines, then hold records indented four spaces per level, each level closed by
 * End; cat and edit write them with CR LF endings. Open failures print a message followed by the
 * path and the system's reason, and refused runs leave their outputs as they were. kExitSuccess,
 * kExitFailed and kExitUsage separate success, a failed read or refused edit, and a bad command
 * line.
 */
#include "support/OrgExample.h"
#include "support/OrgtoolRun.h"
#include "support/TempDir.h"

#include "templates/RecordReaders.h"

#include <gtest/gtest.h>

#include <utility>

namespace kestrel::cli {
namespace {

// A reference to the shared example text, so expectations compare against the same string the
// fixture writes.
const std::string& kExample = test::kOrgExample;

using ToolRun = test::OrgtoolResult;

ToolRun orgtool(const std::vector<std::string>& args, const std::string& input = {})
{
    return test::runOrgtool(args, input);
}

class DocumentSubcommandsTest : public ::testing::Test {
protected:
    DocumentSubcommandsTest() { dir.write("example.org", kExample); }
    std::string path(const char* name) const { return (dir / name).string(); }

    test::TempDir dir;
};

TEST_F(DocumentSubcommandsTest, CatWritesTheDocumentBack)
{
    const ToolRun run = orgtool({"cat", path("example.org")});
    EXPECT_EQ(run.status, kExitSuccess);
    EXPECT_EQ(run.out, kExample);
    EXPECT_EQ(run.err, "");

    // "-" reads the document from the given input, and its LF line endings come out as CR LF.
    const ToolRun fromInput = orgtool({"cat", "-"}, "1\n2\n3 56\nP0 1 6 x\n");
    EXPECT_EQ(fromInput.out, "1\r\n2\r\n3 56\r\nP0 1 6 x\r\n");
}

TEST_F(DocumentSubcommandsTest, CatReportsFailures)
{
    const ToolRun missing = orgtool({"cat", path("missing.org")});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_EQ(missing.out, "");
    // The message, then the file and the system's reason.
    EXPECT_EQ(missing.err, "Unable to open file\norgtool: " + path("missing.org") + ": No such file or directory\n");
    // A directory given as the file fails with the same first message and its own reason.
    EXPECT_EQ(orgtool({"cat", dir.path().string()}).err,
              "Unable to open file\norgtool: " + dir.path().string() + ": is a directory\n");

    // What was read before the broken record is still written.
    dir.write("broken.org", "1\n4\n6 49\nP22101 0 6 kept\nC2210001 1 6 lost\n    P22102 x\n");
    // The last line has a non-number where a number is expected. The four lines before the company
    // record are written, and the open company record is lost with its broken child.
    const ToolRun broken = orgtool({"cat", path("broken.org")});
    EXPECT_EQ(broken.status, kExitFailed);
    EXPECT_EQ(broken.out, "1\r\n4\r\n6 49\r\nP22101 0 6 kept\r\n");
    EXPECT_EQ(broken.err, "Error reading file\n");

    // A file of another version, or without a version, reads as broken.
    dir.write("version.org", "2\n4\n6 49\nP22101 0 6 a\n");
    dir.write("unnumbered.org", "P22101 0 6 a\n");
    // Every command that reads a document must reject both files the same way. edit gets an
    // operation because it is a usage error without one, and show gets -C as in its other runs.
    for (const char* name : {"version.org", "unnumbered.org"}) {
        for (const char* subcommand : {"cat", "show", "edit"}) {
            std::vector<std::string> args{subcommand, path(name)};
            if (std::string(subcommand) == "edit")
                args.insert(args.end(), {"--up", "0"});
            if (std::string(subcommand) == "show")
                args.insert(args.begin() + 1, {"-C", dir.path().string()});
            const ToolRun run = orgtool(args);
            EXPECT_EQ(run.status, kExitFailed) << subcommand << ' ' << name;
            EXPECT_EQ(run.err, "Error reading file\n") << subcommand << ' ' << name;
        }
    }

    // No file, two files, or an unknown option are usage errors.
    EXPECT_EQ(orgtool({"cat"}).status, kExitUsage);
    EXPECT_EQ(orgtool({"cat", "a.org", "b.org"}).status, kExitUsage);
    EXPECT_EQ(orgtool({"cat", "-x"}).status, kExitUsage);
}

TEST_F(DocumentSubcommandsTest, ShowLeavesNoErrorLogOutsideAGameFolder)
{
    // -C names a separate empty folder, and show must succeed there without creating error.log.
    test::TempDir elsewhere;
    const ToolRun run = orgtool({"show", "-C", elsewhere.path().string(), path("example.org")});
    EXPECT_EQ(run.status, kExitSuccess) << run.err;
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "error.log"));
}

TEST_F(DocumentSubcommandsTest, ShowPrintsTheCreatedTree)
{
    // One known platoon template; the others have no detail line.
    std::string platoon = "P22101 1 2 3 4 5 6 7 8 9 X 1 2 3 4 5 6 7 W 1 2 3 4 5 6 48 6 73 12 1 2 3 Rifle Platoon, RP";
    // scrambleLine rewrites the line in place before it is saved as platoon22.obx.
    scrambleLine(platoon);
    dir.write("platoon22.obx", platoon + "\r\n");

    const ToolRun run = orgtool({"show", "-C", dir.path().string(), path("example.org")});
    EXPECT_EQ(run.status, kExitSuccess) << run.err;
    // Only the template from platoon22.obx adds a detail line. Its number in parentheses is the
    // third field of the record, so 1st Platoon's "P22101 3 6" gives 6.
    EXPECT_EQ(run.out, "Created Units and Organizations\n"
                       "  1st Battalion\n"
                       "    HQ\n"
                       "    1st Company\n"
                       "      1st Platoon\n"
                       "        Rifle Platoon (6)\n"
                       "      2nd Platoon\n"
                       "  Independent Unit\n");
    // Loading the folder named by -C leaves an error.log in it.
    EXPECT_TRUE(std::filesystem::exists(dir / "error.log"));

    // The X line breaks the read. show still prints what was read, with kept's detail taking 3
    // from its record, and fails.
    dir.write("broken.org", "1\n4\n6 49\nP22101 0 3 kept\nX\n");
    const ToolRun broken = orgtool({"show", "-C", dir.path().string(), path("broken.org")});
    EXPECT_EQ(broken.status, kExitFailed);
    EXPECT_EQ(broken.out, "Created Units and Organizations\n  kept\n    Rifle Platoon (3)\n");
    EXPECT_EQ(broken.err, "Error reading file\n");

    EXPECT_EQ(orgtool({"show", "-C", dir.path().string(), path("missing.org")}).err,
              "Unable to open file\norgtool: " + path("missing.org") + ": No such file or directory\n");
    EXPECT_EQ(orgtool({"show", "-C"}).status, kExitUsage);
}

TEST_F(DocumentSubcommandsTest, ShowGoesOnAfterAFatalLoadingError)
{
    // The platoon file loads; the broken company file stops the loading, as
    // the editor's "Data Error" box would, and the document is still shown.
    std::string platoon = "P22101 1 2 3 4 5 6 7 8 9 X 1 2 3 4 5 6 7 W 1 2 3 4 5 6 48 6 73 12 1 2 3 Rifle Platoon";
    scrambleLine(platoon);
    dir.write("platoon22.obx", platoon + "\n");
    // The second company line has a non-number after its first field, which gives the date range
    // error that stops loading.
    dir.write("company22.oob", "48 6 73 12 C2210001 6 Company\n48 x\n");

    const ToolRun run = orgtool({"show", "-C", dir.path().string(), path("example.org")});
    // The loading error goes to standard error while the status stays success, and the platoon
    // template loaded before it still shows.
    EXPECT_EQ(run.status, kExitSuccess);
    EXPECT_EQ(run.err, "File company22.oob: line 2: Invalid unit date range\n");
    EXPECT_NE(run.out.find("      1st Platoon\n        Rifle Platoon (6)\n"), std::string::npos);
}

TEST_F(DocumentSubcommandsTest, EditAppliesOperationsInOrder)
{
    // Each operation works on what the earlier ones left. Serial 3 is raised out of the company
    // and later lowered back into it, 4 is deleted, HQ's P22403 becomes P22404, and the rename
    // stores "Reserve " because the text in parentheses is dropped while the space before it
    // stays.
    const ToolRun run =
        orgtool({"edit", path("example.org"), "--raise", "3", "--command", "1=4", "--rename=5=Reserve (new)",
                 "--morale", "2=9", "--top", "5", "--delete", "4", "--lower", "3"});
    EXPECT_EQ(run.status, kExitSuccess) << run.err;
    EXPECT_EQ(run.out, "1\r\n6\r\n6 48\r\n"
                       "P22105 5 7 Reserve \r\n"
                       "B2220001 0 6 1st Battalion\r\n"
                       "    P22404 1 6 HQ\r\n"
                       "    C2210001 2 9 1st Company\r\n"
                       "        P22101 3 6 1st Platoon\r\n"
                       "        End\r\n"
                       "    End\r\n");

    // -o sends the result to a file and leaves standard output empty. After the moves the
    // independent unit leads the top level and 2nd Platoon comes before 1st Platoon, with serials
    // and names unchanged.
    const ToolRun moved = orgtool({"edit", path("example.org"), "-o", path("out.org"), "--up", "0", "--down", "3"});
    EXPECT_EQ(moved.status, kExitSuccess) << moved.err;
    EXPECT_EQ(moved.out, "");
    EXPECT_EQ(dir.read("out.org"), "1\r\n6\r\n6 48\r\n"
                                   "P22105 5 7 Independent Unit\r\n"
                                   "B2220001 0 6 1st Battalion\r\n"
                                   "    P22403 1 6 HQ\r\n"
                                   "    C2210001 2 6 1st Company\r\n"
                                   "        P22102 4 6 2nd Platoon\r\n"
                                   "        P22101 3 6 1st Platoon\r\n"
                                   "        End\r\n"
                                   "    End\r\n");
}

TEST_F(DocumentSubcommandsTest, EditCommandKeepsEachLeaderInItsOwnGroup)
{
    // An organization whose own hundreds digit is a leader's, over leaders of
    // the groups 6..10 and 1..5: each leader takes rating 4 in its own group,
    // and the organization's number stays.
    dir.write("leaders.org", "1\r\n3\r\n6 48\r\n"
                             "C2210406 0 6 Staff\r\n"
                             "    P22407 1 6 Major\r\n"
                             "    P22402 2 6 Captain\r\n"
                             "    End\r\n");
    // The worked numbers: the organization's 406 stays, Major's 407 becomes 409 as rating 4 of the
    // group 6..10, and Captain's 402 becomes 404 as rating 4 of the group 1..5.
    const ToolRun run = orgtool({"edit", path("leaders.org"), "--command", "0=4"});
    EXPECT_EQ(run.status, kExitSuccess) << run.err;
    EXPECT_EQ(run.out, "1\r\n3\r\n6 48\r\n"
                       "C2210406 0 6 Staff\r\n"
                       "    P22409 1 6 Major\r\n"
                       "    P22404 2 6 Captain\r\n"
                       "    End\r\n");
}

TEST_F(DocumentSubcommandsTest, EditRefusalsWriteNothing)
{
    dir.write("out.org", "untouched");
    // Each case holds a run of operations and the exact message of the one that is refused.
    struct Case {
        std::vector<std::string> ops;
        std::string message;
    };
    // The cases cover serials that do not exist, a unit with no leaders, and names left blank once
    // spaces or parenthesised text are removed. They also cover an empty undo or redo history, a
    // paste with nothing copied, and a paste into an item that cannot take the copy.
    const Case cases[] = {
        {{"--raise", "0"}, "Selected unit or organization cannot be raised\n"},
        {{"--lower", "0"}, "Selected unit or organization cannot be lowered\n"},
        {{"--lower", "2"}, "Selected unit or organization cannot be lowered\n"},
        {{"--up", "0", "--delete", "12"}, "No unit with serial number 12\n"},
        {{"--command", "3=2"}, "Selected unit or organization has no leaders\n"},
        {{"--rename", "1=  "}, "Selected unit or organization cannot have a blank name\n"},
        {{"--rename", "1=(acting)"}, "Selected unit or organization cannot have a blank name\n"},
        {{"--undo"}, "Nothing to undo\n"},
        {{"--up", "0", "--redo"}, "Nothing to redo\n"},
        {{"--up", "0", "--undo", "--undo"}, "Nothing to undo\n"},
        {{"--paste-after", "0"}, "There is no unit or organization to paste\n"},
        {{"--copy", "3", "--paste-into", "5"}, "Selected organization cannot take the pasted unit or organization\n"},
        {{"--copy", "0", "--paste-into", "2"}, "Selected organization cannot take the pasted unit or organization\n"},
        {{"--cut", "9"}, "No unit with serial number 9\n"},
    };
    // Every run writes to out.org, preset to "untouched". A refusal must leave the file as it was,
    // even when earlier operations in the same run, such as --up 0, succeeded.
    for (const Case& c : cases) {
        std::vector<std::string> args{"edit", path("example.org"), "-o", path("out.org")};
        args.insert(args.end(), c.ops.begin(), c.ops.end());
        const ToolRun run = orgtool(args);
        EXPECT_EQ(run.status, kExitFailed) << c.message;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(dir.read("out.org"), "untouched");
    }

    // A broken input stops edit before any operation, and nothing reaches standard output.
    dir.write("broken.org", "1\n4\n6 49\nP22101 0 6 kept\nX\n");
    const ToolRun broken = orgtool({"edit", path("broken.org"), "--up", "0"});
    EXPECT_EQ(broken.status, kExitFailed);
    EXPECT_EQ(broken.err, "Error reading file\n");
    EXPECT_EQ(broken.out, "");
    EXPECT_EQ(orgtool({"edit", path("missing.org"), "--up", "0"}).err,
              "Unable to open file\norgtool: " + path("missing.org") + ": No such file or directory\n");

    // A folder as the output is refused; it and the input stay as they were.
    const ToolRun intoFolder = orgtool({"edit", path("example.org"), "-o", dir.path().string(), "--up", "0"});
    EXPECT_EQ(intoFolder.status, kExitFailed);
    EXPECT_EQ(intoFolder.err, "Unable to open file\norgtool: " + dir.path().string() + ": is a directory\n");
    EXPECT_EQ(dir.read("example.org"), kExample);
}

// Text on the command line is the user's UTF-8: stored as the files'
// Latin-1 and exported as UTF-8 again; Latin-1 bytes from a script stay as
// they are; a character that Latin-1 cannot hold is a usage error, and the
// file is not touched.
TEST_F(DocumentSubcommandsTest, EditTakesTheUsersTextAsLatin1)
{
    // Each pair holds the typed text and the bytes expected in the file: UTF-8 é and an already
    // Latin-1 é both store as the single Latin-1 byte.
    const std::pair<std::string, std::string> stored[] = {
        {"R\xC3\xA9giment", "R\xE9giment"},
        {"R\xE9giment", "R\xE9giment"},
    };
    for (const auto& [typed, latin1] : stored) {
        // Restored each round because the run writes its result over its own input.
        dir.write("example.org", kExample);
        const ToolRun run = orgtool({"edit", path("example.org"), "-o", path("example.org"), "--rename", "5=" + typed});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(dir.read("example.org").find("P22105 5 7 " + latin1 + "\r\n"), std::string::npos);
        // CSV export turns the stored Latin-1 byte back into UTF-8.
        const ToolRun exported = orgtool({"export", path("example.org"), "--format", "csv"});
        EXPECT_NE(exported.out.find(",R\xC3\xA9giment,"), std::string::npos) << exported.out;
    }

    dir.write("example.org", kExample);
    // The euro sign has no Latin-1 byte, so the rename is a usage error that names the character
    // and its code point.
    const ToolRun refused =
        orgtool({"edit", path("example.org"), "-o", path("example.org"), "--rename", "5=Euro \xE2\x82\xAC"});
    EXPECT_EQ(refused.status, kExitUsage);
    EXPECT_NE(refused.err.find("'\xE2\x82\xAC' (U+20AC)"), std::string::npos) << refused.err;
    EXPECT_EQ(dir.read("example.org"), kExample);
}

TEST_F(DocumentSubcommandsTest, EditUsageErrors)
{
    // Each list lacks an operation, a file or a value, or has a non-number serial, a rename
    // without "=", a morale of 0, a command of 6, an unknown option, a value on --undo, or two
    // files.
    const std::vector<std::vector<std::string>> cases = {
        {"edit", path("example.org")},
        {"edit", "--up", "0"},
        {"edit", path("example.org"), "--up"},
        {"edit", path("example.org"), "--up", "x"},
        {"edit", path("example.org"), "--rename", "0"},
        {"edit", path("example.org"), "--morale", "0=0"},
        {"edit", path("example.org"), "--command", "0=6"},
        {"edit", path("example.org"), "--sideways", "0"},
        {"edit", path("example.org"), "--copy"},
        {"edit", path("example.org"), "--undo=1"},
        {"edit", path("example.org"), path("example.org"), "--up", "0"},
    };
    for (const auto& args : cases) {
        const ToolRun run = orgtool(args);
        EXPECT_EQ(run.status, kExitUsage) << args.back();
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace kestrel::cli
