#include "support/FileSizeLimit.h"
#include "support/PosixFiles.h"
#include "support/TempDir.h"

#include "model/InPlaceSave.h"

#include "templates/PortableFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <ostream>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kestrel {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "1\r\n0\r\n6 48\r\nP22101 0 6 Keep me\r\n";
const std::string kLonger = std::string(3000, 'n');

std::size_t entriesIn(const fs::path& folder)
{
    std::error_code error;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder, error), {}));
}

std::function<bool(std::ostream&)> writing(const std::string& text)
{
    return [text](std::ostream& out) { return static_cast<bool>(out << text); };
}

// Writes the text on its first run; on its second run writes half of it,
// flushed to the file, and then does what `then` does.
std::function<bool(std::ostream&)> halfOnSecondRun(const std::string& text, const std::function<bool()>& then)
{
    auto runs = std::make_shared<int>(0);
    return [text, then, runs](std::ostream& out) {
        if (++*runs == 1)
            return static_cast<bool>(out << text);
        out << text.substr(0, text.size() / 2) << std::flush;
        return then();
    };
}

class InPlaceSaveTest : public ::testing::Test {
protected:
    InPlaceSaveTest() { dir.write("keep.org", kOld); }

    FileResult save(const std::function<bool(std::ostream&)>& write)
    {
        return saveInPlace(dir / "keep.org", write, backups());
    }
    fs::path backups() const { return dir / "backups"; }

    test::TempDir dir;
};

TEST_F(InPlaceSaveTest, TheNewContentReplacesTheOldAndTheBackupGoes)
{
    for (const std::string& content : {kLonger, std::string("short"), std::string()}) {
        EXPECT_EQ(save(writing(content)), FileResult::Done);
        EXPECT_EQ(dir.read("keep.org"), content);
        EXPECT_EQ(entriesIn(backups()), 0u);
    }
#ifndef _WIN32
    // Windows keeps no permission bits: the folder is the user's by its place.
    EXPECT_EQ(fs::status(backups()).permissions(), fs::perms::owner_all);
#endif
}

// A writer that fails at once, or a backup that cannot be made, leaves the
// file untouched.
TEST_F(InPlaceSaveTest, FailuresBeforeTheFileChangesLeaveIt)
{
    EXPECT_EQ(save([](std::ostream& out) {
                  out << "half";
                  return false;
              }),
              FileResult::Failed);
    EXPECT_EQ(dir.read("keep.org"), kOld);
    EXPECT_EQ(entriesIn(backups()), 0u);

    dir.write("not-a-folder", "");
    EXPECT_EQ(saveInPlace(dir / "keep.org", writing(kLonger), dir / "not-a-folder"), FileResult::Failed);
    EXPECT_EQ(dir.read("keep.org"), kOld);
}

// A failure once the file has changed puts the old bytes back and says so.
TEST_F(InPlaceSaveTest, FailuresAfterTheFileChangedPutTheOldContentBack)
{
    KESTREL_POSIX_ONLY("a file size limit");
    EXPECT_EQ(save(halfOnSecondRun(kLonger, [] { return false; })), FileResult::Restored);
    EXPECT_EQ(dir.read("keep.org"), kOld);
    EXPECT_EQ(entriesIn(backups()), 0u);

    FileResult result = FileResult::Done;
    {
        const test::FileSizeLimit limit(1024);
        result = save(writing(kLonger));
    }
    EXPECT_EQ(result, FileResult::Restored);
    EXPECT_EQ(dir.read("keep.org"), kOld);
    EXPECT_EQ(entriesIn(backups()), 0u);
}

// A save killed while it writes leaves its backup, which the next start
// finds and puts back; the backup of a running save is not offered.
TEST_F(InPlaceSaveTest, AKilledSaveLeavesItsBackupForTheNextStart)
{
#ifdef _WIN32
    KESTREL_POSIX_ONLY("a save is killed in a forked child");
#else
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        saveInPlace(dir / "keep.org", halfOnSecondRun(kLonger, [] { return ::raise(SIGKILL) == 0; }), backups());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(dir.read("keep.org"), kLonger.substr(0, kLonger.size() / 2));

    // A backup being made by a running save, and the piece of a save killed
    // before its backup was whole.
    const int descriptor = portable::open(dir / "keep.org", portable::kRead);
    ASSERT_GE(descriptor, 0);
    std::unique_ptr<SaveBackup> running = SaveBackup::make(descriptor, dir / "keep.org", backups());
    portable::close(descriptor);
    ASSERT_NE(running, nullptr);
    test::TempDir other;
    other.write("backup-00000a", "piece");
    fs::copy_file(other / "backup-00000a", backups() / "backup-00000a");

    const std::vector<LeftoverBackup> leftovers = leftoverBackups(backups());
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0].target, dir / "keep.org");
    EXPECT_FALSE(fs::exists(backups() / "backup-00000a"));
    EXPECT_TRUE(restoreLeftoverBackup(leftovers[0]));
    EXPECT_EQ(dir.read("keep.org"), kOld);

    // Once the running save is gone, its backup is a leftover too.
    EXPECT_TRUE(leftoverBackups(backups()).empty());
    running.reset();
    ASSERT_EQ(leftoverBackups(backups()).size(), 1u);
    discardLeftoverBackup(leftoverBackups(backups()).front());
    EXPECT_EQ(entriesIn(backups()), 0u);
    EXPECT_EQ(dir.read("keep.org"), kOld);
#endif
}

} // namespace
} // namespace kestrel
