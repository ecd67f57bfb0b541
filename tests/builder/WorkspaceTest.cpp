#include "builder/Workspace.h"
#include "builder/AddToDocument.h"
#include "builder/ItemDetails.h"
#include "builder/NameCatalog.h"

#include "model/CreatedList.h"
#include "model/CreatedUnit.h"
#include "support/PosixFiles.h"
#include "support/TempDir.h"
#include "templates/ErrorLog.h"
#include "templates/TemplateDatabase.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kestrel {
namespace {

// A copy of the brigade fixture, since loading writes the folder's error log.
class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy(KESTREL_FIXTURES "/brigade", dir.path(), std::filesystem::copy_options::recursive);
        dir.write(ErrorLog::kFileName, "left over from an earlier run\n");
    }

    test::TempDir dir;
};

TEST_F(WorkspaceTest, LoadsTheTemplatesThenTheNameLists)
{
    for (const auto parts : {Workspace::Parts::Templates, Workspace::Parts::All}) {
        Workspace workspace(dir.path(), Seeding::fixed(1));
        EXPECT_EQ(workspace.load(parts), std::nullopt);
        EXPECT_NE(workspace.database().find(4, 2240001), nullptr);
        EXPECT_EQ(dir.read(ErrorLog::kFileName), "");
        EXPECT_EQ(workspace.names().leaderNames(22).empty(), parts == Workspace::Parts::Templates);
        EXPECT_TRUE(workspace.document().items().empty());
        EXPECT_EQ(workspace.filterDate(), kDefaultFilterDate);
    }
}

// A broken record stops the templates where it stands; the message is the
// caller's to show, the log keeps what was tolerated before it, and the name
// lists still load.
TEST_F(WorkspaceTest, AFatalTemplateErrorIsReturnedAndLoadingGoesOn)
{
    dir.write("regiment.oob", "48 6 73 12 R2230001 6 1st Regiment\n"
                              "48 6 73 12 (50)B2220001 (60)B2220002 @ Battalion\n"
                              "xx 6 73 12 B2220001 A Battalion\n");
    Workspace workspace(dir.path());
    EXPECT_EQ(workspace.load(), "File regiment.oob: line 3: Invalid unit date range");
    EXPECT_NE(workspace.database().find(2, 2220001), nullptr);
    EXPECT_EQ(workspace.database().find(4, 2240001), nullptr);
    EXPECT_NE(dir.read(ErrorLog::kFileName), "");
    EXPECT_FALSE(workspace.names().leaderNames(22).empty());
}

// The installed sample's log goes to the state folder, one left as a link
// goes nowhere; the workspace says where it went.
TEST_F(WorkspaceTest, TheErrorLogGoesWhereItBelongsAndSaysWhere)
{
    KESTREL_POSIX_ONLY("symbolic links");
    test::TempDir state;
    ErrorLogPlaces places;
    places.stateFolder = state / "kestrelmoor";

    Workspace own(dir.path());
    own.setErrorLogPlaces(places);
    ASSERT_EQ(own.load(Workspace::Parts::Templates), std::nullopt);
    EXPECT_EQ(own.errorLogFile(), std::filesystem::canonical(dir.path()) / ErrorLog::kFileName);
    EXPECT_EQ(own.errorLogLine(), "Error log: " + own.errorLogFile().string());
    EXPECT_FALSE(own.errorLogElsewhere());

    places.installedSample = dir.path();
    Workspace sample(dir.path());
    sample.setErrorLogPlaces(places);
    ASSERT_EQ(sample.load(Workspace::Parts::Templates), std::nullopt);
    EXPECT_EQ(sample.errorLogFile().parent_path(), state / "kestrelmoor");
    EXPECT_TRUE(std::filesystem::is_regular_file(sample.errorLogFile()));
    EXPECT_TRUE(sample.errorLogElsewhere());
    EXPECT_EQ(dir.read(ErrorLog::kFileName), "") << "left as it was by the first load";

    std::filesystem::remove(dir / ErrorLog::kFileName);
    state.write("notes.txt", "keep\n");
    std::filesystem::create_symlink(state / "notes.txt", dir / ErrorLog::kFileName);
    places.installedSample.clear();
    Workspace linked(dir.path());
    linked.setErrorLogPlaces(places);
    ASSERT_EQ(linked.load(Workspace::Parts::Templates), std::nullopt);
    EXPECT_EQ(linked.errorLogLine(), "Error log: not written");
    EXPECT_TRUE(linked.errorLogElsewhere());
    EXPECT_EQ(state.read("notes.txt"), "keep\n");

    Workspace nowhere(state.path());
    EXPECT_EQ(nowhere.load(Workspace::Parts::Templates), std::nullopt);
    EXPECT_EQ(nowhere.errorLogLine(), "");
}

// The name lists, the number pool and the builder share the seeding, so two
// workspaces with one seed build the same organization.
TEST_F(WorkspaceTest, AFixedSeedBuildsRepeatably)
{
    std::string written[2];
    for (std::string& text : written) {
        Workspace workspace(dir.path(), Seeding::fixed(7));
        ASSERT_EQ(workspace.load(), std::nullopt);
        addFromTemplate(workspace.document(), workspace.builder(), *workspace.database().find(4, 2240001),
                        ChoiceMode::Automatic);
        std::ostringstream out;
        workspace.document().write(out);
        text = out.str();
    }
    EXPECT_EQ(written[0], written[1]);
    EXPECT_NE(written[0].find("Armoured Brigade"), std::string::npos);
}

// Loading again reads the folder as it is now, in place of what was loaded:
// nothing twice, the brigade that left the folder gone, its problems those
// of the new files; the document, which names templates by number, keeps
// its items, and the details of one whose template vanished still read.
TEST_F(WorkspaceTest, LoadingAgainReplacesWhatWasLoaded)
{
    Workspace workspace(dir.path(), Seeding::fixed(3));
    ASSERT_EQ(workspace.load(), std::nullopt);
    const std::size_t templates = workspace.database().size();
    const std::size_t leaders = workspace.names().leaderNames(22).size();
    addFromTemplate(workspace.document(), workspace.builder(), *workspace.database().find(4, 2240001),
                    ChoiceMode::Automatic);
    ASSERT_EQ(workspace.document().items().size(), 1U);
    EXPECT_TRUE(workspace.problems().empty());

    const TemplateDatabase* database = &workspace.database();
    std::filesystem::remove(dir / "brigade.oob");
    dir.write("division22.oob", "48 6 73 12 D2250001 6 Division [left open\n48 6 73 12 C2210001 Recce\n");
    ASSERT_EQ(workspace.load(), std::nullopt);
    EXPECT_EQ(&workspace.database(), database) << "the same object, so that references to it stay valid";
    EXPECT_EQ(workspace.database().find(4, 2240001), nullptr);
    EXPECT_NE(workspace.database().find(5, 2250001), nullptr);
    // Without the brigade's one template, with the division's.
    EXPECT_EQ(workspace.database().size(), templates);
    EXPECT_EQ(workspace.names().leaderNames(22).size(), leaders);
    ASSERT_EQ(workspace.problems().size(), 1U);
    EXPECT_EQ(workspace.problems().front().file, "division22.oob");
    EXPECT_EQ(dir.read(ErrorLog::kFileName).find("Missing closing bracket on line: 1\n"), 0U);

    ASSERT_EQ(workspace.document().items().size(), 1U);
    const CreatedUnit& brigade = *workspace.document().items().front();
    EXPECT_FALSE(ItemDetails::ofCreatedItem(workspace.database(), brigade).empty());
    std::ostringstream out;
    workspace.document().write(out);
    EXPECT_NE(out.str().find("Armoured Brigade"), std::string::npos);
}

} // namespace
} // namespace kestrel
