// One whole run of the editor on a game folder: two templates added with
// automatic choices under a fixed seed, edited with the commands, saved; the
// file must be byte for byte what orgtool writes for the same builds and
// edits.
#include "support/ModalHelper.h"

#include "support/OrgtoolRun.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CommandActions.h"
#include "ui/CommandLine.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/EditorApp.h"
#include "ui/EditorFrame.h"

#include "model/CreatedList.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

class EndToEnd : public ::testing::Test {
protected:
    EndToEnd()
    {
        // Loading writes error.log beside the templates: a copy of the folder.
        for (const auto& entry : std::filesystem::directory_iterator(KESTREL_FIXTURES "/brigade"))
            std::filesystem::copy_file(entry.path(), data.path() / entry.path().filename());
    }

    void run(CommandId id) { frame->actions().action(id)->trigger(); }

    void selectTemplate(NationId nation, UnitLevel level, const QString& name)
    {
        AvailableTree& tree = frame->availableTree();
        const QModelIndex nationIndex = tree.treeModel().nationIndex(nation);
        tree.expand(nationIndex);
        const QModelIndex folder = tree.model()->index(level, 0, nationIndex);
        for (int row = 0; row < tree.model()->rowCount(folder); ++row) {
            const QModelIndex index = tree.model()->index(row, 0, folder);
            if (index.data().toString() == name) {
                tree.setCurrentIndex(index);
                return;
            }
        }
        ADD_FAILURE() << "no template " << name.toStdString();
    }

    void selectCreated(int serial)
    {
        CreatedTree& tree = frame->createdTree();
        const QModelIndex index = tree.treeModel().indexOf(frame->document().findBySerialNumber(serial));
        ASSERT_TRUE(index.isValid()) << serial;
        tree.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }

    void renameInPlace(const char* text)
    {
        run(CommandId::Rename);
        auto* editor = frame->createdTree().findChild<QLineEdit*>(QStringLiteral("labelEditor"));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    test::TempDir data;
    test::TempDir files;
    test::ScriptedPlatform platform;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<EditorFrame> frame;
};

TEST_F(EndToEnd, TheEditorSavesWhatOrgtoolWritesForTheSameWork)
{
    constexpr std::uint32_t kSeed = 1;
    EditorApp app(platform, parseCommandLine(""), data.path(), Seeding::fixed(kSeed));
    frame = app.createMainWindow();
    frame->setDialogService(dialogs);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));

    selectTemplate(22, 4, QStringLiteral("$ Armoured Brigade"));
    run(CommandId::AddAuto);
    selectTemplate(21, 1, QStringLiteral("$ Chutai"));
    run(CommandId::AddAuto);
    ASSERT_EQ(frame->document().items().size(), 2u);
    const int japanese = frame->document().items()[1]->serialNumber;

    // Morale 9 for the first battalion; the brigade's leader to rating 5; a
    // company renamed with a group that the name drops; the battalion down;
    // a platoon raised out of its company and lowered into the next one; the
    // Japanese company to the top and its leader deleted.
    dialogs.morales = {9};
    dialogs.ratings = {5};
    selectCreated(2);
    run(CommandId::Morale);
    selectCreated(1);
    run(CommandId::CommandRating);
    selectCreated(4);
    renameInPlace("Alpha (Main)");
    selectCreated(2);
    run(CommandId::MoveDown);
    selectCreated(5);
    run(CommandId::Raise);
    run(CommandId::Lower);
    selectCreated(japanese);
    run(CommandId::MoveToTop);
    selectCreated(japanese + 1);
    platform.answers = {MessageAnswer::Ok};
    run(CommandId::Delete);
    EXPECT_TRUE(dialogs.morales.empty() && dialogs.ratings.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Confirm Deletion");

    platform.files.emplace_back(files.path() / "editor.org");
    run(CommandId::FileSaveAs);
    EXPECT_FALSE(frame->modified());

    const std::string built = (files / "orgtool.org").string();
    const std::string edited = (files / "orgtool-edited.org").string();
    const auto build = test::runOrgtool(
        {"build", "-C", data.path().string(), "--seed", std::to_string(kSeed), "-o", built, "G2240001", "C2110001"});
    ASSERT_EQ(build.status, 0) << build.err;
    const std::string j = std::to_string(japanese);
    const auto edit = test::runOrgtool({"edit",   built,       "-o",      edited,     "--morale",
                                        "2=9",    "--command", "1=5",     "--rename", "4=Alpha (Main)",
                                        "--down", "2",         "--raise", "5",        "--lower",
                                        "5",      "--top",     j,         "--delete", std::to_string(japanese + 1)});
    ASSERT_EQ(edit.status, 0) << edit.err;

    EXPECT_EQ(files.read("editor.org"), files.read("orgtool-edited.org"));
    // The edits did happen: the file differs from the plain builds.
    EXPECT_NE(files.read("editor.org"), files.read("orgtool.org"));
}

} // namespace
} // namespace kestrel::ui
