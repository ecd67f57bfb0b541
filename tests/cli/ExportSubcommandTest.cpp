/*
 * Runs orgtool export and symbols on the shared example document and on a brigade fixture. txt is
 * compared exactly, while csv, json, svg, pdf and msdl are checked by counts and by fragments they
 * must contain. --serial picks one item as the root, --depth limits the levels written below it,
 * and -o sends to a file the same text that standard output would have held. Usage errors are
 * checked by the first line of standard error, and failures by an empty standard output.
 */
#include "support/MiniJson.h"
#include "support/OrgExample.h"
#include "support/OrgtoolRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kestrel::cli {
namespace {

using test::OrgtoolResult;

class ExportSubcommandTest : public ::testing::Test {
protected:
    ExportSubcommandTest() { dir.write("example.org", test::kOrgExample); }
    std::string path(const char* name) const { return (dir / name).string(); }
    // Exports example.org in the given format, with any extra options appended after it.
    OrgtoolResult exportAs(const std::string& format, std::vector<std::string> more = {}) const
    {
        std::vector<std::string> args{"export", path("example.org"), "--format", format};
        args.insert(args.end(), more.begin(), more.end());
        return test::runOrgtool(args);
    }

    test::TempDir dir;
};

TEST_F(ExportSubcommandTest, EveryFormatOfTheWholeDocument)
{
    const OrgtoolResult txt = exportAs("txt");
    EXPECT_EQ(txt.status, kExitSuccess);
    EXPECT_EQ(txt.err, "");
    // Two spaces of indent per level, and the HQ line carries its command rating in parentheses.
    EXPECT_EQ(txt.out, "1st Battalion\n  HQ (Command 3)\n  1st Company\n    1st Platoon\n    2nd Platoon\n"
                       "Independent Unit\n");

    const OrgtoolResult csv = exportAs("csv");
    EXPECT_EQ(csv.status, kExitSuccess);
    // Seven line feeds: one line for each of the example's six items, plus one more.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 7);

    const OrgtoolResult json = exportAs("json");
    EXPECT_EQ(json.status, kExitSuccess);
    const auto parsed = test::JsonReader::parse(json.out);
    ASSERT_TRUE(parsed);
    // One root object, named after the file, holding the top-level items.
    EXPECT_EQ((*parsed)["options"]["uniqueDesignation"].text, "example");
    // The two top-level items are the battalion and the independent unit.
    EXPECT_EQ((*parsed)["subOrganizations"].items.size(), 2U);

    const OrgtoolResult svg = exportAs("svg");
    EXPECT_EQ(svg.status, kExitSuccess);
    std::size_t titles = 0;
    // Counts the title elements by searching again from one past each match; the example's six
    // items give six.
    for (std::size_t at = svg.out.find("<title>"); at != std::string::npos; at = svg.out.find("<title>", at + 1))
        ++titles;
    EXPECT_EQ(titles, 6U);
}

TEST_F(ExportSubcommandTest, TheSvgIsWellFormedXml)
{
    // xmllint is installed with the build's packages; a machine without it
    // skips this check.
    if (std::system("xmllint --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed";
    // The names carry XML markup characters, a Latin-1 byte and a control character. xmllint
    // accepting the result shows that none of them is written in a form XML rejects.
    dir.write("odd.org",
              "1\n2\n6 48\nG2240001 0 7 <Brigade> \"A&B\" \xE9tat\n    P1101 1 7 Kampf\x01gruppe\n    End\n");
    const OrgtoolResult run = test::runOrgtool({"export", path("odd.org"), "--format", "svg", "-o", path("odd.svg")});
    ASSERT_EQ(run.status, kExitSuccess) << run.err;
    const std::string command = "xmllint --noout '" + path("odd.svg") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Markup characters come out as entities, and the Latin-1 byte comes out as UTF-8.
    EXPECT_NE(dir.read("odd.svg").find("&lt;Brigade&gt; &quot;A&amp;B&quot; \xC3\xA9tat"), std::string::npos);
}

TEST_F(ExportSubcommandTest, OneItemToADepthIntoAFile)
{
    // --serial 2 roots the output at the company and --depth 1 keeps one level under it; without
    // --serial, the depth counts from the top-level items.
    const OrgtoolResult run = exportAs("txt", {"--serial", "2", "--depth", "1"});
    EXPECT_EQ(run.out, "1st Company\n  1st Platoon\n  2nd Platoon\n");
    EXPECT_EQ(exportAs("txt", {"--depth", "1"}).out,
              "1st Battalion\n  HQ (Command 3)\n  1st Company\nIndependent Unit\n");

    const OrgtoolResult saved = exportAs("csv", {"-o", path("out.csv")});
    EXPECT_EQ(saved.status, kExitSuccess);
    EXPECT_EQ(saved.out, "");
    // The file must hold exactly what the same export prints.
    EXPECT_EQ(dir.read("out.csv"), exportAs("csv").out);

    // With --serial, the json root is the chosen item itself rather than an object named after the
    // file.
    const OrgtoolResult single = exportAs("json", {"--serial", "0"});
    const auto parsed = test::JsonReader::parse(single.out);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["options"]["uniqueDesignation"].text, "1st Battalion");
}

TEST_F(ExportSubcommandTest, BadCommandLinesAreUsageErrors)
{
    // Each case pairs arguments with the text that must follow "orgtool: " on the first line of
    // standard error.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"export", "--format", "txt"}, "export needs a FILE"},
        {{"export", "a.org"}, "export needs --format"},
        {{"export", "a.org", "--format", "png"}, "unknown format 'png' (expected svg, pdf, csv, json, msdl or txt)"},
        {{"export", "a.org", "--format", "pdf", "--pages", "a3"}, "bad pages 'a3' (expected a4 or one)"},
        {{"export", "a.org", "--format", "svg", "--pages", "one"}, "--pages goes with --format pdf"},
        {{"export", "a.org", "--format", "txt", "--depth", "-1"}, "bad depth '-1'"},
        {{"export", "a.org", "--format", "txt", "--serial", "x"}, "bad serial 'x'"},
        {{"export", "a.org", "--format"}, "option --format needs a value"},
        {{"export", "a.org", "b.org", "--format", "txt"}, "more than one FILE"},
    };
    for (const auto& c : cases) {
        const OrgtoolResult run = test::runOrgtool(c.args);
        EXPECT_EQ(run.status, kExitUsage) << c.problem;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "orgtool: " + c.problem);
    }
}

TEST_F(ExportSubcommandTest, PdfAndMsdlWithTheGameFolderSymbols)
{
    // A copy of the game folder, since loading it writes its error log.
    std::filesystem::copy(KESTREL_FIXTURES "/brigade", dir / "game");
    const std::string game = path("game");
    const std::string brigade = std::string(KESTREL_FIXTURES) + "/brigade-seed1.org";
    // Both page modes must give a whole PDF, from its header to the %%EOF marker.
    for (const char* pages : {"a4", "one"}) {
        const OrgtoolResult pdf = test::runOrgtool({"export", brigade, "--format", "pdf", "--pages", pages});
        EXPECT_EQ(pdf.status, kExitSuccess) << pdf.err;
        EXPECT_EQ(pdf.out.rfind("%PDF-1.4\n", 0), 0U);
        EXPECT_EQ(pdf.out.substr(pdf.out.size() - 6), "%%EOF\n");
        // The brigade is wider than an A4 page at full size.
        EXPECT_EQ(pdf.out.find("/Count 1 ") == std::string::npos, std::string(pages) == "a4") << pages;
    }

    // The templates of -C place the battalions named by number alone.
    const OrgtoolResult msdl = test::runOrgtool({"export", "-C", game, brigade, "--format", "msdl"});
    EXPECT_EQ(msdl.status, kExitSuccess) << msdl.err;
    EXPECT_NE(msdl.out.find("<SymbolIdentifier>SFGPUCA----F---</SymbolIdentifier>\n        "
                            "<Name>CLXXVI Battalion</Name>"),
              std::string::npos);
    EXPECT_NE(msdl.out.find("<SymbolIdentifier>SFGPUCR----E---</SymbolIdentifier>\n        "
                            "<Name>Recce Company</Name>"),
              std::string::npos);
    const OrgtoolResult json = test::runOrgtool({"export", "-C", game, brigade, "--format", "json"});
    // The json output gives the same battalion an sidc field.
    EXPECT_NE(json.out.find(R"({"uniqueDesignation": "CLXXVI Battalion", "sidc": "10031000161205000000"})"),
              std::string::npos);
}

TEST_F(ExportSubcommandTest, SymbolsListsWhatPlacedEachNameAndWhatNothingPlaced)
{
    std::filesystem::copy(KESTREL_FIXTURES "/brigade", dir / "game");
    const OrgtoolResult run =
        test::runOrgtool({"symbols", "-C", path("game"), std::string(KESTREL_FIXTURES) + "/brigade-seed1.org"});
    EXPECT_EQ(run.status, kExitSuccess) << run.err;
    // A line feed is prepended so that every expected line, the output's first included, can be
    // searched for after a line feed.
    const std::string out = "\n" + run.out;
    // Each line gives the name, a code, a description, and the rule and file that placed it. Names
    // no rule placed follow their own heading.
    const char* const lines[] = {
        "514th Armoured Brigade\t120500\tarmour\tname unit-symbols.txt:",
        "HQ Ilan Shaked\t120500\tarmour headquarters\tsuperior unit-symbols.txt:",
        "CLXXVI Battalion\t120500\tarmour\ttemplate unit-symbols.txt:",
        "Recce Company\t121300\treconnaissance\tname unit-symbols.txt:",
        "# placed by no rule:\n947th Chutai\n",
    };
    for (const char* line : lines)
        EXPECT_NE(out.find(std::string("\n") + line), std::string::npos) << line << "\n" << run.out;
    // Each name with the same symbol once.
    EXPECT_EQ(out.find("\nCLXXVI Battalion"), out.rfind("\nCLXXVI Battalion"));

    const OrgtoolResult usage = test::runOrgtool({"symbols"});
    EXPECT_EQ(usage.status, kExitUsage);
}

TEST_F(ExportSubcommandTest, FailuresWriteNothing)
{
    const OrgtoolResult missing = test::runOrgtool({"export", path("missing.org"), "--format", "csv"});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_EQ(missing.err, "Unable to open file\norgtool: " + path("missing.org") + ": No such file or directory\n");

    // Unlike cat, export writes nothing when the read breaks partway.
    dir.write("broken.org", "1\n4\n6 49\nP22101 0 6 kept\nC2210001 1 6 lost\n    P22102 x\n");
    const OrgtoolResult broken = test::runOrgtool({"export", path("broken.org"), "--format", "txt"});
    EXPECT_EQ(broken.status, kExitFailed);
    EXPECT_EQ(broken.out, "");
    EXPECT_EQ(broken.err, "Error reading file\n");

    // An unknown serial fails with status 1 rather than as a usage error.
    const OrgtoolResult unknown = exportAs("txt", {"--serial", "77"});
    EXPECT_EQ(unknown.status, kExitFailed);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "orgtool: no item has the serial number 77\n");

    // A path inside a missing folder cannot be opened, and the message names that path and the
    // system's reason.
    const OrgtoolResult unwritable = exportAs("svg", {"-o", path("no/such/folder.svg")});
    EXPECT_EQ(unwritable.status, kExitFailed);
    EXPECT_EQ(unwritable.err,
              "Unable to open file\norgtool: " + path("no/such/folder.svg") + ": No such file or directory\n");
}

} // namespace
} // namespace kestrel::cli
