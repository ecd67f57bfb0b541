/*
 * Runs the orgtool program through test::runOrgtool and checks its exit status, standard output
 * and standard error for check, obx and bad command lines. The check tests plant .oob files in a
 * TempDir, name that folder with -C, and compare either error.log or the gcc-style lines. They
 * then add a file to the same folder to turn a passing run into a fatal one. Status 0 is success,
 * 1 a fatal load or a failed open, and 2 a bad command line.
 */
#include "support/PosixFiles.h"
#include "support/TempDir.h"

#include "support/OrgtoolRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kestrel::cli {
namespace {

using test::TempDir;
using Result = test::OrgtoolResult;

Result orgtool(const std::vector<std::string>& args, const std::string& input = "")
{
    return test::runOrgtool(args, input);
}

TEST(OrgtoolCheck, WritesTheErrorLogAndReportsTheFatalError)
{
    TempDir dir;
    // A stale log is written first so the test shows that check replaces it: only the duplicate
    // report may remain.
    dir.write("error.log", "stale\n");
    // Two records share one C id and are split by a blank line. The second, named B, is reported
    // as the duplicate, which is not fatal, so the status stays 0.
    dir.write("company22.oob", "48 6 73 12 C2210001 6 A\n\n48 6 73 12 C2210001 6 B\n");
    Result ok = orgtool({"check", "-C", dir.path().string()});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.err, "");
    EXPECT_NE(ok.out.find("Israel"), std::string::npos);
    EXPECT_EQ(dir.read("error.log"), "Duplicate id:\n    B: 2210001\n");

    // A division file whose second line holds only two fields makes the run fail with status 1 and
    // a file and line message, though the company file is unchanged.
    dir.write("division22.oob", "48 6 73 12 D2250001 6 Div\n48 6\n");
    Result bad = orgtool({"check", "-C", dir.path().string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "File division22.oob: line 2: Invalid unit date range\n");
}

// --format gcc gives one compiler-style line per problem, with the file's
// path under -C and the line: three planted problems, three lines; the
// fatal one stops the load and is an error.
TEST(OrgtoolCheck, FormatGccGivesFileAndLinePerProblem)
{
    TempDir dir;
    // The second line leaves a bracket open and the fourth repeats the first record's id: two
    // warnings from one file, each at its own line.
    dir.write("company22.oob", "48 6 73 12 C2210001 6 A\n"
                               "[a comment left open\n"
                               "\n"
                               "48 6 73 12 C2210001 6 C\n");
    // The second battalion record lists the same company with weights 50 and 20, which sum to 70,
    // not 100, so it draws the probabilities warning.
    dir.write("battalion22.oob", "48 6 73 12 B2220001 6 Battalion\n"
                                 "48 6 73 12 (50)C2210001 (20)C2210001 Company\n");
    const std::string folder = dir.path().string();
    const auto file = [&dir](const char* name) { return (dir.path() / name).string(); };
    Result ok = orgtool({"check", "-C", folder, "--format", "gcc"});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.err, "");
    EXPECT_EQ(ok.out, file("company22.oob") + ":2: warning: Missing closing bracket on line: 2; [a comment left open\n"
                          + file("company22.oob") + ":4: warning: Duplicate id: C: 2210001\n" + file("battalion22.oob")
                          + ":2: warning: Probabilities do not add to 100: Company; in: 2220001 Battalion\n");

    dir.write("division22.oob", "48 6 73 12 D2250001 6 Div\n48 6\n");
    Result bad = orgtool({"check", "--format=gcc", "-C", folder});
    EXPECT_EQ(bad.status, 1);
    // rfind takes the last mention of the division file, because the warnings for the other files
    // are printed before it; the error line must end the output.
    const std::size_t fatal = bad.out.rfind(file("division22.oob"));
    ASSERT_NE(fatal, std::string::npos) << bad.out;
    EXPECT_EQ(bad.out.substr(fatal), file("division22.oob") + ":2: error: Invalid unit date range\n");

    Result unknown = orgtool({"check", "-C", folder, "--format", "clang"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown format 'clang'"), std::string::npos) << unknown.err;
}

// check says where the log went; a log that is a link to a file elsewhere
// is not written, and the file is untouched.
TEST(OrgtoolCheck, SaysWhereTheErrorLogWent)
{
    KESTREL_POSIX_ONLY("symbolic links");
    TempDir dir;
    dir.write("company22.oob", "48 6 73 12 C2210001 6 A\n");
    Result plain = orgtool({"check", "-C", dir.path().string()});
    EXPECT_NE(plain.out.find("\nError log: " + (std::filesystem::canonical(dir.path()) / "error.log").string() + "\n"),
              std::string::npos)
        << plain.out;

    std::filesystem::remove(dir / "error.log");
    dir.write("notes.txt", "keep\n");
    // error.log becomes a relative link to notes.txt in the same folder; check must not write
    // through it, yet must still succeed.
    std::filesystem::create_symlink("notes.txt", dir / "error.log");
    Result linked = orgtool({"check", "-C", dir.path().string()});
    EXPECT_EQ(linked.status, 0);
    EXPECT_NE(linked.out.find("\nError log: not written\n"), std::string::npos) << linked.out;
    EXPECT_EQ(dir.read("notes.txt"), "keep\n");
}

TEST(OrgtoolUsage, BadCommandLinesExitWith2)
{
    // No command, an unknown command, -C or -k without a value, an extra operand, obx with no
    // action or an unknown one, and an unknown option must each give status 2 and a message.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{},
                                                                                      {"frobnicate"},
                                                                                      {"check", "-C"},
                                                                                      {"check", "extra"},
                                                                                      {"obx"},
                                                                                      {"obx", "sideways"},
                                                                                      {"obx", "decode", "-k"},
                                                                                      {"obx", "decode", "a", "b"},
                                                                                      {"obx", "encode", "--bogus"}}) {
        Result r = orgtool(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err, "");
    }
}

TEST(OrgtoolObx, EncodeIsTheInverseOfDecode)
{
    // A record line, an empty line, and a line of punctuation, digits and letters from both ends
    // of their ranges, so the round trip covers blank lines and special characters.
    const std::string plain = "P 22101 30 0 0 100 100 100 0 0 0 1 0 0 0 0 0 0 0 w 0 0 0 0 0 0 48 6 73 12 0 0 0 Rifle\n"
                              "\n~ all printable !\"#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}\n";
    Result encoded = orgtool({"obx", "encode"}, plain);
    ASSERT_EQ(encoded.status, 0);
    EXPECT_NE(encoded.out, plain);
    Result decoded = orgtool({"obx", "decode"}, encoded.out);
    EXPECT_EQ(decoded.out, plain);

    // A key given as a separate -k argument changes the encoding, and the attached -kmodder
    // spelling decodes it.
    Result keyed = orgtool({"obx", "encode", "-k", "modder"}, plain);
    EXPECT_NE(keyed.out, encoded.out);
    EXPECT_EQ(orgtool({"obx", "decode", "-kmodder"}, keyed.out).out, plain);

    TempDir dir;
    dir.write("p.obx", encoded.out.substr(0, encoded.out.size() - 1)); // no final line feed, CR LF inside
    EXPECT_EQ(orgtool({"obx", "decode", (dir / "p.obx").string()}).out, plain);
    Result missing = orgtool({"obx", "decode", (dir / "none.obx").string()});
    EXPECT_EQ(missing.status, 1);
    // A missing file fails with status 1 and the bare message, with no path or system reason after
    // it.
    EXPECT_EQ(missing.err, "Unable to open file\n");
}

} // namespace
} // namespace kestrel::cli
