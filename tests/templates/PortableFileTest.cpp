#include "templates/PortableFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "templates/WindowsApi.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Puts the current folder back when the test is done.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : saved_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(saved_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path saved_;
};

// The replacement of a save: the new file takes the old one's name in one
// step, also when both are named relative to the current folder, and a
// target that is not there yet is simply given the name.
TEST(PortableFile, ReplaceTakesTheTargetsPlace)
{
    TempDir dir;
    dir.write("target.org", "old");
    dir.write("target.org.new", "new");
    dir.write("fresh.org.new", "fresh");
#ifdef _WIN32
    // A hidden file (the game's own, say) stays hidden.
    ASSERT_TRUE(::SetFileAttributesW((dir / "target.org").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_NE(::GetFileAttributesW((dir / "target.org").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "set";
#endif
    const InFolder inside(dir.path());
    ASSERT_EQ(portable::replace("target.org.new", "target.org"), 0) << portable::lastError().message();
    EXPECT_EQ(dir.read("target.org"), "new");
#ifdef _WIN32
    EXPECT_NE(::GetFileAttributesW((dir / "target.org").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
#endif
    EXPECT_FALSE(fs::exists(dir / "target.org.new"));
    ASSERT_EQ(portable::replace(dir / "fresh.org.new", dir / "fresh.org"), 0);
    EXPECT_EQ(dir.read("fresh.org"), "fresh");
    EXPECT_FALSE(fs::exists(dir / "fresh.org.new"));

    EXPECT_NE(portable::replace(dir / "missing", dir / "target.org"), 0);
    EXPECT_EQ(portable::lastError(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(dir.read("target.org"), "new");
}

// Failures carry the generic reasons on every system, so the callers'
// checks (a name taken, a missing file, a folder) are the same everywhere.
TEST(PortableFile, FailuresGiveTheGenericReasons)
{
    TempDir dir;
    dir.write("taken.org", "x");
    EXPECT_LT(portable::open(dir / "taken.org", portable::kWrite | portable::kCreate | portable::kExclusive), 0);
    EXPECT_EQ(portable::lastError(), std::errc::file_exists);
    EXPECT_EQ(portable::lastError().category(), std::generic_category());
    EXPECT_LT(portable::open(dir / "missing.org", portable::kRead), 0);
    EXPECT_EQ(portable::lastError(), std::errc::no_such_file_or_directory);
    EXPECT_LT(portable::open(dir / "missing" / "a.org", portable::kWrite | portable::kCreate), 0);
    EXPECT_EQ(portable::lastError(), std::errc::no_such_file_or_directory);

    portable::FileStatus status;
    ASSERT_EQ(portable::status(dir.path(), status), 0);
    EXPECT_TRUE(status.folder);
    EXPECT_FALSE(status.regular);
    ASSERT_EQ(portable::status(dir / "taken.org", status), 0);
    EXPECT_TRUE(status.regular);
    EXPECT_EQ(status.size, 1u);

    // Asking whether a folder takes files leaves nothing in it.
    EXPECT_TRUE(portable::mayWrite(dir.path()));
    EXPECT_TRUE(portable::mayWrite(dir / "taken.org"));
    EXPECT_FALSE(portable::mayWrite(dir / "missing"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Reads and writes at an offset leave the position where the sequential
// writes of an in-place save expect it; bytes go through unchanged (no
// line-end translation, ^Z is a byte like any other).
TEST(PortableFile, ReadsAndWritesAtAnOffsetKeepThePosition)
{
    TempDir dir;
    const std::string bytes = "ab\r\ncd\n\x1a"
                              "ef";
    dir.write("file.org", bytes);
    const int descriptor = portable::open(dir / "file.org", portable::kRead | portable::kWrite);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(portable::write(descriptor, "XY", 2), 2);
    char got[16] = {};
    ASSERT_EQ(portable::readAt(descriptor, got, sizeof got, 0), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(std::string(got, bytes.size()), "XY\r\ncd\n\x1a"
                                              "ef");
    EXPECT_EQ(portable::writeAt(descriptor, "Z", 1, 8), 1);
    EXPECT_EQ(portable::position(descriptor), 2);
    ASSERT_EQ(portable::read(descriptor, got, sizeof got), static_cast<ssize_t>(bytes.size() - 2));
    EXPECT_EQ(std::string(got, bytes.size() - 2), "\r\ncd\n\x1aZf");
    ASSERT_EQ(portable::truncate(descriptor, 3), 0);
    EXPECT_EQ(portable::flush(descriptor), 0);
    EXPECT_EQ(portable::close(descriptor), 0);
    EXPECT_EQ(dir.read("file.org"), "XY\r");
}

// The backups' lock: a second taker is refused without waiting, the locked
// file stays readable through another descriptor, and a file removed while
// open says it has no name left.
TEST(PortableFile, ALockRefusesASecondTakerAndKeepsTheFileReadable)
{
    TempDir dir;
    dir.write("backup", "content");
    const int first = portable::open(dir / "backup", portable::kRead | portable::kWrite);
    const int second = portable::open(dir / "backup", portable::kRead);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_EQ(portable::lock(first, true), 0);
    EXPECT_NE(portable::lock(second, false), 0);
    EXPECT_EQ(portable::lastError(), std::errc::operation_would_block);
    char got[8] = {};
    EXPECT_EQ(portable::read(second, got, sizeof got), 7);
    EXPECT_EQ(std::string(got, 7), "content");

    portable::FileStatus status;
    ASSERT_EQ(portable::status(first, status), 0);
    EXPECT_EQ(status.links, 1u);
    EXPECT_EQ(portable::remove(dir / "backup"), 0) << portable::lastError().message();
#ifndef _WIN32
    // Wine keeps a removed file's name until its last handle is closed and
    // reports no pending delete, so this holds on POSIX only here.
    ASSERT_EQ(portable::status(first, status), 0);
    EXPECT_EQ(status.links, 0u);
#endif
    portable::close(second);
    portable::close(first);
    // Once the last descriptor is closed its lock is gone with it.
    EXPECT_FALSE(fs::exists(dir / "backup"));
}

// A path stored in a file and read back is the same path, names outside
// ASCII included.
TEST(PortableFile, PathsSurviveAsText)
{
    const fs::path path = fs::path(u8"Brigade \u00e9t\u00e9") / u8"\u6771 \u0161.org";
    EXPECT_EQ(portable::pathFromText(portable::pathText(path)), path);
    TempDir dir;
    const fs::path file = dir.path() / path.filename();
    const int descriptor = portable::open(file, portable::kWrite | portable::kCreate | portable::kExclusive);
    ASSERT_GE(descriptor, 0) << portable::lastError().message();
    portable::close(descriptor);
    EXPECT_TRUE(fs::is_regular_file(file));
    bool listed = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
        listed = listed || portable::pathText(entry.path().filename()) == portable::pathText(path.filename());
    EXPECT_TRUE(listed);
}

} // namespace
} // namespace kestrel
