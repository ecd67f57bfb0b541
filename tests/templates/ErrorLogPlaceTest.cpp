// The error log writes only into a regular file of its own, and only where it
// belongs: into a game folder the user may write, else into the user's state
// folder, one file per game folder.
#include "templates/ErrorLogPlace.h"
#include "templates/ErrorLog.h"

#include "support/PosixFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Whatever stands at error.log's place, a file outside the folder that it
// may point at keeps its content, and only a plain file is written.
TEST(ErrorLogFile, WritesNeverThroughALinkNorIntoAnythingButAPlainFile)
{
    KESTREL_POSIX_ONLY("symbolic links and named pipes");
    struct Case {
        const char* what;
        void (*make)(const TempDir& dir, const fs::path& log);
        bool written;
    };
    const Case cases[] = {
        {"a plain file", [](const TempDir& dir, const fs::path&) { dir.write("game/error.log", "stale\n"); }, true},
        {"no file yet", [](const TempDir&, const fs::path&) {}, true},
        {"a link to a file outside",
         [](const TempDir& dir, const fs::path& log) { fs::create_symlink(dir / "notes.txt", log); }, false},
        {"a link to a missing file",
         [](const TempDir& dir, const fs::path& log) { fs::create_symlink(dir / "new.txt", log); }, false},
        {"a hard link to a file outside",
         [](const TempDir& dir, const fs::path& log) { fs::create_hard_link(dir / "notes.txt", log); }, false},
        {"a named pipe", [](const TempDir&, const fs::path& log) { ASSERT_EQ(test::makeFifo(log), 0); }, false},
        {"a folder", [](const TempDir&, const fs::path& log) { fs::create_directory(log); }, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::create_directory(dir / "game");
        dir.write("notes.txt", "the user's notes\n");
        const fs::path log = dir / "game" / "error.log";
        c.make(dir, log);
        {
            ErrorLog errorLog(log);
            EXPECT_EQ(errorLog.isOpen(), c.written) << c.what;
            errorLog.write("Duplicate id:\n");
        }
        EXPECT_EQ(dir.read("notes.txt"), "the user's notes\n") << c.what;
        EXPECT_FALSE(fs::exists(dir / "new.txt")) << c.what;
        if (c.written) {
            EXPECT_EQ(dir.read("game/error.log"), "Duplicate id:\n") << c.what;
        }
    }
}

TEST(ErrorLogPlace, TheGameFolderWhenTheUserMayWriteThereAndItIsNotTheInstalledSample)
{
    KESTREL_POSIX_ONLY("symbolic links and read-only folders");
    TempDir dir;
    for (const char* name : {"game", "sample", "other/game", "state"})
        fs::create_directories(dir / name);
    fs::create_directory_symlink(dir / "sample", dir / "sample-link");
    ErrorLogPlaces places;
    places.installedSample = dir / "sample";
    places.stateFolder = dir / "state";

    EXPECT_EQ(errorLogPath(dir / "game", places), fs::canonical(dir / "game") / "error.log");
    // The installed sample, by any name, logs into the state folder.
    const fs::path sampleLog = errorLogPath(dir / "sample", places);
    EXPECT_EQ(sampleLog.parent_path(), dir / "state");
    EXPECT_EQ(sampleLog.filename().string().rfind("sample-", 0), 0u) << sampleLog;
    EXPECT_EQ(errorLogPath(dir / "sample-link", places), sampleLog);

    // Folders the user may not write: one file each, even of the same name.
    if (!test::runsAsRoot()) {
        fs::permissions(dir / "game", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(dir / "other/game", fs::perms::owner_read | fs::perms::owner_exec);
        const fs::path gameLog = errorLogPath(dir / "game", places);
        EXPECT_EQ(gameLog.parent_path(), dir / "state");
        EXPECT_NE(errorLogPath(dir / "other/game", places), gameLog);
        EXPECT_NE(gameLog, sampleLog);
        fs::permissions(dir / "game", fs::perms::owner_all);
        fs::permissions(dir / "other/game", fs::perms::owner_all);
    }

    // Without a state folder the installed sample's log goes nowhere.
    places.stateFolder.clear();
    EXPECT_EQ(errorLogPath(dir / "sample", places), fs::path());
}

} // namespace
} // namespace kestrel
