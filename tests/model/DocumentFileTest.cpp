#include "support/FailingSaveStep.h"
#include "support/FileSizeLimit.h"
#include "support/ModelTestSupport.h"
#include "support/OrgExample.h"
#include "support/PermissionsBind.h"
#include "support/PosixFiles.h"
#include "support/TempDir.h"

#include "model/DocumentChange.h"
#include "model/DocumentFile.h"
#include "model/InPlaceSave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

using test::readText;
using test::writeText;

const std::string& kExample = test::kOrgExample;
const std::string kOld = "1\r\n0\r\n6 48\r\nP22101 0 6 Keep me\r\n";

std::size_t entriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// The example document, as read from its file; a fresh one each time, so
// that no item outlives the test.
std::unique_ptr<CreatedList> exampleDocument()
{
    auto list = std::make_unique<CreatedList>();
    readText(*list, kExample);
    return list;
}

// A document of many platoons: well over a kilobyte when written.
std::unique_ptr<CreatedList> bigDocumentOf200()
{
    auto list = std::make_unique<CreatedList>();
    for (int i = 0; i < 200; ++i)
        list->addItem(test::makeItem(0, 22101, "Platoon number " + std::to_string(i)), 6);
    return list;
}

TEST(DocumentFileTest, SavesAndReadsBack)
{
    test::TempDir dir;
    EXPECT_EQ(saveDocumentFile(*exampleDocument(), dir / "new.org"), FileResult::Done);
    EXPECT_EQ(dir.read("new.org"), kExample);
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    CreatedList read;
    read.addItem(test::makeItem(0, 1, "replaced"), 6);
    EXPECT_EQ(readDocumentFile(dir / "new.org", read), FileResult::Done);
    EXPECT_EQ(writeText(read), kExample);

    // Saving again replaces the file.
    EXPECT_EQ(saveDocumentFile(*bigDocumentOf200(), dir / "new.org"), FileResult::Done);
    EXPECT_EQ(dir.read("new.org"), writeText(*bigDocumentOf200()));
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(DocumentFileTest, ReadFailures)
{
    test::TempDir dir;
    fs::create_directory(dir / "folder.org");
    struct Case {
        const char* name;
        const char* content; // null: no such file (or the folder)
        FileResult result;
        std::string left;       // the document afterwards
        std::error_code reason; // the system's, none for a broken content
    };
    const std::string untouched = "1\r\n1\r\n6 48\r\nP1 0 6 before\r\n";
    const Case cases[] = {
        {"missing.org", nullptr, FileResult::CannotOpen, untouched,
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {"folder.org", nullptr, FileResult::CannotOpen, untouched, std::make_error_code(std::errc::is_a_directory)},
        {"broken.org",
         "1\n3\n6 49\nP22101 0 6 kept\nP22101 x\n",
         FileResult::Failed,
         "1\r\n3\r\n6 49\r\nP22101 0 6 kept\r\n",
         {}},
        {"version2.org", "2\n3\n6 49\nP22101 0 6 a\n", FileResult::Failed, "1\r\n0\r\n6 48\r\n", {}},
        {"empty.org", "", FileResult::Failed, "1\r\n0\r\n6 48\r\n", {}},
    };
    for (const Case& c : cases) {
        if (c.content != nullptr)
            dir.write(c.name, c.content);
        CreatedList document;
        document.addItem(test::makeItem(0, 1, "before"), 6);
        const FileResult result = readDocumentFile(dir / c.name, document);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
        EXPECT_EQ(writeText(document), c.left) << c.name;
    }
}

// Only a regular file of at most the size limit is read: a pipe is refused at
// once (no writer is waited for), a device and a larger file are not read.
TEST(DocumentFileTest, OnlyRegularFilesUpToTheLimitAreRead)
{
    KESTREL_POSIX_ONLY("named pipes, links and /dev/null");
    test::TempDir dir;
    ASSERT_EQ(test::makeFifo(dir / "pipe.org"), 0);
    fs::create_symlink(dir / "pipe.org", dir / "link.org");
    dir.write("huge.org", "1\n0\n6 48\nP22101 0 6 A\n");
    fs::resize_file(dir / "huge.org", kMaxDocumentFileSize + 1);
    const std::pair<fs::path, FileResult> cases[] = {
        {dir / "pipe.org", FileResult::CannotOpen},
        {dir / "link.org", FileResult::CannotOpen},
        {"/dev/null", FileResult::CannotOpen},
        {dir / "huge.org", FileResult::TooLarge},
    };
    for (const auto& [file, expected] : cases) {
        CreatedList document;
        document.addItem(test::makeItem(0, 1, "before"), 6);
        EXPECT_EQ(readDocumentFile(file, document), expected) << file;
        EXPECT_EQ(writeText(document), "1\r\n1\r\n6 48\r\nP1 0 6 before\r\n") << file;
        EXPECT_EQ(appendDocumentFile(file, document), expected) << file;
    }
}

TEST(DocumentFileTest, AppendIsAllOrNothing)
{
    test::TempDir dir;
    dir.write("more.org", "1\n9\n1 73\nP22101 0 5 Appended\nP22101 1 5 Also\n");
    dir.write("broken.org", "1\n9\n1 73\nP22101 0 5 Appended\nP22101 x broken\n");
    dir.write("version.org", "7\n9\n1 73\nP22101 0 5 Appended\n");

    CreatedList document;
    readText(document, kExample);
    std::vector<std::unique_ptr<DocumentChange>> performed;
    const auto perform = [&performed](std::unique_ptr<DocumentChange> change) {
        performed.push_back(std::move(change));
    };
    for (const char* name : {"broken.org", "version.org", "missing.org"}) {
        EXPECT_NE(appendDocumentFile(dir / name, document, perform), FileResult::Done) << name;
        EXPECT_EQ(writeText(document), kExample) << name;
    }
    EXPECT_TRUE(performed.empty());
    EXPECT_EQ(appendDocumentFile(dir / "missing.org", document), FileResult::CannotOpen);
    EXPECT_EQ(appendDocumentFile(dir.path(), document), FileResult::CannotOpen);

    // The change goes to the caller unapplied, as one step named "Append".
    EXPECT_EQ(appendDocumentFile(dir / "more.org", document, perform), FileResult::Done);
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_EQ(performed[0]->name(), "Append");
    EXPECT_EQ(writeText(document), kExample);
    performed[0]->apply(document, nullptr);
    // New serial numbers; the document's date and header stay.
    const std::string appended = "1\r\n8\r\n6 48\r\n" + kExample.substr(kExample.find("B2220001"))
                                 + "P22101 6 5 Appended\r\nP22101 7 5 Also\r\n";
    EXPECT_EQ(writeText(document), appended);
    performed[0]->revert(document, nullptr);
    EXPECT_EQ(writeText(document), kExample);

    // Without a caller's undo stack the change is applied at once.
    EXPECT_EQ(appendDocumentFile(dir / "more.org", document), FileResult::Done);
    EXPECT_EQ(writeText(document), appended);
}

// The appended items keep their order, subtrees and morale, and are numbered
// in pre-order from the document's next serial number.
TEST(DocumentFileTest, AppendNumbersTheSubtreesInOrder)
{
    test::TempDir dir;
    dir.write("nested.org", "1\n40\n3 67\nC2210001 30 4 c\n    P22101 31 4 p1\n    P22102 32 4 p2\n    End\n"
                            "P22103 33 3 x\nP22104 34 2 y\n");
    CreatedList document;
    document.nextSerialNumber = 7;
    document.addItem(test::makeItem(0, 22101, "first"), 6);
    ASSERT_EQ(appendDocumentFile(dir / "nested.org", document), FileResult::Done);

    EXPECT_EQ(test::shape(document.items()), "first c(p1 p2) x y");
    EXPECT_EQ(document.nextSerialNumber, 13);
    EXPECT_EQ(document.date, kDefaultFilterDate);
    std::vector<CreatedUnit*> all;
    for (const auto& item : document.items())
        item->collectAll(all);
    ASSERT_EQ(all.size(), 6u);
    const int morale[] = {6, 4, 4, 4, 3, 2};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->serialNumber, 7 + static_cast<int>(i)) << i;
        EXPECT_EQ(all[i]->morale, morale[i]) << i;
    }
}

// A save that fails in any way leaves the old file byte for byte and no
// other file in the folder.
void expectOldFileKept(const test::TempDir& dir)
{
    EXPECT_EQ(dir.read("keep.org"), kOld);
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(DocumentFileTest, AFailingWriterLeavesTheOldFile)
{
    test::TempDir dir;
    dir.write("keep.org", kOld);
    // The writer reports its failure, or leaves the stream failed.
    const std::function<bool(std::ostream&)> writers[] = {
        [](std::ostream& out) {
            out << "half a document";
            return false;
        },
        [](std::ostream& out) {
            out << "half a document";
            out.setstate(std::ios::badbit);
            return true;
        },
    };
    for (const auto& writer : writers) {
        EXPECT_EQ(saveFileWith(dir / "keep.org", writer), FileResult::Failed);
        expectOldFileKept(dir);
    }
}

// Each step of the save failing in turn, over an old file and where there
// was none: the old file stays byte for byte, and no other file is left.
TEST(DocumentFileTest, AFailureInAnyStepOfTheSaveLeavesNoNewFile)
{
    using test::SaveStep;
    const std::pair<SaveStep, FileResult> steps[] = {
        {SaveStep::Write, FileResult::Failed},
        {SaveStep::Flush, FileResult::CloseFailed},
        {SaveStep::Close, FileResult::CloseFailed},
        {SaveStep::Rename, FileResult::CloseFailed},
    };
    for (const auto& [step, expected] : steps) {
        test::TempDir dir;
        dir.write("keep.org", kOld);
        FileResult overOld = FileResult::Done;
        FileResult fresh = FileResult::Done;
        {
            const test::FailingSaveStep failing(step, ENOSPC);
            overOld = saveDocumentFile(*exampleDocument(), dir / "keep.org");
            fresh = saveDocumentFile(*exampleDocument(), dir / "new.org");
        }
        EXPECT_EQ(overOld, expected) << static_cast<int>(step);
        EXPECT_EQ(fresh, expected) << static_cast<int>(step);
        // The failed step's reason comes with the result.
        EXPECT_EQ(overOld.reason, std::errc::no_space_on_device) << static_cast<int>(step);
        EXPECT_EQ(fresh.reason, std::errc::no_space_on_device) << static_cast<int>(step);
        expectOldFileKept(dir);
    }
}

// The folder is flushed after the rename; when that fails the save says so,
// but the file is complete in its place. A file system that cannot flush a
// folder at all is no failure.
TEST(DocumentFileTest, AFolderThatCannotBeFlushedIsReportedWithTheFileSaved)
{
    for (const auto& [error, expected] :
         {std::pair{EIO, FileResult::SavedNotFlushed}, std::pair{EINVAL, FileResult::Done}}) {
        test::TempDir dir;
        dir.write("keep.org", kOld);
        FileResult result = FileResult::Done;
        {
            const test::FailingSaveStep failing(test::SaveStep::FlushFolder, error);
            result = saveDocumentFile(*exampleDocument(), dir / "keep.org");
        }
        EXPECT_EQ(result, expected);
        EXPECT_EQ(result.reason.value(), expected == FileResult::Done ? 0 : error);
        EXPECT_EQ(dir.read("keep.org"), kExample);
        EXPECT_EQ(entriesIn(dir.path()), 1u);
    }
}

TEST(DocumentFileTest, AFullDiskLeavesTheOldFile)
{
    KESTREL_POSIX_ONLY("a file size limit and /dev/full");
    test::TempDir dir;
    dir.write("keep.org", kOld);
    FileResult result = FileResult::Done;
    {
        const test::FileSizeLimit limit(512);
        result = saveDocumentFile(*bigDocumentOf200(), dir / "keep.org");
    }
    EXPECT_EQ(result, FileResult::Failed);
    EXPECT_EQ(result.reason, std::errc::file_too_large);
    expectOldFileKept(dir);

    // A device that is always full is written in place and fails the same way.
    if (fs::exists("/dev/full")) {
        const FileResult full = saveDocumentFile(*exampleDocument(), "/dev/full");
        EXPECT_EQ(full, FileResult::Failed);
        EXPECT_EQ(full.reason, std::errc::no_space_on_device);
    }
}

TEST(DocumentFileTest, TargetsThatCannotBeSavedAreRefusedUpFront)
{
    test::TempDir dir;
    fs::create_directory(dir / "folder.org");
    const FileResult folder = saveDocumentFile(*exampleDocument(), dir / "folder.org");
    EXPECT_EQ(folder, FileResult::CannotOpen);
    EXPECT_EQ(folder.reason, std::errc::is_a_directory);
    EXPECT_TRUE(fs::is_directory(dir / "folder.org"));
    EXPECT_TRUE(fs::is_empty(dir / "folder.org"));
    const FileResult noFolder = saveDocumentFile(*exampleDocument(), dir / "no-such-folder" / "new.org");
    EXPECT_EQ(noFolder, FileResult::CannotOpen);
    EXPECT_EQ(noFolder.reason, std::errc::no_such_file_or_directory);
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(DocumentFileTest, SavingKeepsThePermissionsAndFollowsLinks)
{
    KESTREL_POSIX_ONLY("symbolic links and permission bits");
    test::TempDir dir;
    dir.write("keep.org", kOld);
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(dir / "keep.org", mode);
    fs::create_symlink("keep.org", dir / "link.org");

    EXPECT_EQ(saveDocumentFile(*exampleDocument(), dir / "link.org"), FileResult::Done);
    EXPECT_TRUE(fs::is_symlink(dir / "link.org"));
    EXPECT_EQ(dir.read("keep.org"), kExample);
    EXPECT_EQ(fs::status(dir / "keep.org").permissions(), mode);
    EXPECT_EQ(entriesIn(dir.path()), 2u);
}

// Permissions do not bind root: these cases lower root's powers while they
// run, and are skipped where that is not allowed.
class DocumentFilePermissionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!permissions_.binding())
            GTEST_SKIP() << "permissions do not apply to root here";
    }

private:
    test::PermissionsBind permissions_;
};

// Only the exact temporary names of the target's own saves, regular files
// older than the save, are removed.
TEST(DocumentFileTest, ASaveRemovesTheStaleTemporaryFilesOfItsTarget)
{
    test::TempDir dir;
    dir.write("keep.org", kOld);
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto future = fs::file_time_type::clock::now() + std::chrono::hours(1);
    struct Case {
        const char* name;
        fs::file_time_type changed;
        bool removed;
    };
    const Case cases[] = {
        {"keep.org.saving-0a1b2c", past, true},
        {"keep.org.saving-ffffff", past, true},
        {"keep.org.saving-0a1b2", past, false},
        {"keep.org.saving-0a1b2c3", past, false},
        {"keep.org.saving-0a1b2g", past, false},
        {"other.org.saving-0a1b2c", past, false},
        {"keep.org.saving-123456", future, false},
#ifndef _WIN32
        // Windows' names are the same in either case: this one would be the first.
        {"keep.org.saving-0A1B2C", past, false},
#endif
    };
    for (const Case& c : cases) {
        dir.write(c.name, "old temporary");
        fs::last_write_time(dir / c.name, c.changed);
    }
#ifndef _WIN32
    fs::create_symlink("keep.org", dir / "keep.org.saving-abcdef");
#endif
    fs::create_directory(dir / "keep.org.saving-fedcba");
#ifndef _WIN32
    // The C++ library cannot date a folder on Windows.
    fs::last_write_time(dir / "keep.org.saving-fedcba", past);
#endif

    ASSERT_EQ(saveDocumentFile(*exampleDocument(), dir / "keep.org"), FileResult::Done);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
#ifndef _WIN32
    EXPECT_TRUE(fs::is_symlink(dir / "keep.org.saving-abcdef"));
#endif
    EXPECT_TRUE(fs::is_directory(dir / "keep.org.saving-fedcba"));
    EXPECT_EQ(dir.read("keep.org"), kExample);
}

TEST_F(DocumentFilePermissionsTest, AnUnwritableFileIsRefusedAndKept)
{
    test::TempDir dir;
    dir.write("keep.org", kOld);
    fs::permissions(dir / "keep.org", fs::perms::owner_read);
    const FileResult saved = saveDocumentFile(*exampleDocument(), dir / "keep.org");
    EXPECT_EQ(saved, FileResult::CannotOpen);
    EXPECT_EQ(saved.reason, std::errc::permission_denied);
    expectOldFileKept(dir);

    fs::permissions(dir / "keep.org", fs::perms::none);
    CreatedList document;
    const FileResult read = readDocumentFile(dir / "keep.org", document);
    EXPECT_EQ(read, FileResult::CannotOpen);
    EXPECT_EQ(read.reason, std::errc::permission_denied);
}

TEST_F(DocumentFilePermissionsTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    test::TempDir dir;
    dir.write("keep.org", kOld);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const FileResult saved = saveDocumentFile(*exampleDocument(), dir / "keep.org");
    const FileResult created = saveDocumentFile(*exampleDocument(), dir / "new.org");
    fs::permissions(dir.path(), fs::perms::owner_all);

    EXPECT_EQ(saved, FileResult::Done);
    EXPECT_EQ(dir.read("keep.org"), kExample);
    // A new file needs the folder.
    EXPECT_EQ(created, FileResult::CannotOpen);
    EXPECT_EQ(entriesIn(dir.path()), 1u);
    // The backup of the old content is gone with the save.
    EXPECT_TRUE(leftoverBackups().empty());
}

// A full disk while the file is written in place: the old content is back.
TEST_F(DocumentFilePermissionsTest, AFullDiskInAReadOnlyFolderKeepsTheOldFile)
{
    test::TempDir dir;
    dir.write("keep.org", kOld);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    FileResult result = FileResult::Done;
    {
        const test::FileSizeLimit limit(512);
        result = saveDocumentFile(*bigDocumentOf200(), dir / "keep.org");
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(result, FileResult::Restored);
    EXPECT_EQ(result.reason, std::errc::file_too_large);
    expectOldFileKept(dir);
    EXPECT_TRUE(leftoverBackups().empty());
}

} // namespace
} // namespace kestrel
