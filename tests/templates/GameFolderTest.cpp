/*
 * Checks holdsTemplateFiles: a folder counts as a game folder only when it holds a regular file
 * whose name is a template file name with a known nation.
 */
#include "support/TempDir.h"

#include "templates/GameFolder.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::TempDir;

TEST(GameFolder, AFolderWithATemplateFileIsAGameFolder)
{
    struct Case {
        const char* file;
        bool gameFolder;
    };
    // Text files, leader files and the error log do not count, while platoon, army and company
    // templates do.
    const Case cases[] = {
        {nullptr, false},        {"notes.txt", false},    {"company22.txt", false}, // a name list, not a template file
        {"leader22.oob", false}, {"error.log", false},    {"platoon.obx", true},
        {"army05.oob", true},    {"company28.oob", true}, {"company29.oob", false}, // no such nation
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.file != nullptr)
            dir.write(c.file, "");
        EXPECT_EQ(holdsTemplateFiles(dir.path()), c.gameFolder) << (c.file ? c.file : "empty");
    }
}

TEST(GameFolder, FoldersInTheNamesPlaceAndMissingFoldersAreNotGameFolders)
{
    TempDir dir;
    // A folder carrying a template file's name is not a template file.
    std::filesystem::create_directory(dir / "company22.oob");
    EXPECT_FALSE(holdsTemplateFiles(dir.path()));
    EXPECT_FALSE(holdsTemplateFiles(dir / "missing"));
    dir.write("plain", "");
    EXPECT_FALSE(holdsTemplateFiles(dir / "plain"));
}

} // namespace
} // namespace kestrel
