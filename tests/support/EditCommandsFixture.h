// The fixture of the edit commands' tests: an editor window on a small
// document, with the platform's message boxes and the editor's dialogs
// answered by the test, and a model tester that checks every row change.
#pragma once

#include "support/EditorTestSupport.h"
#include "support/ModalHelper.h"

#include "support/DoublingChain.h"
#include "support/ScriptedDialogs.h"

#include "ui/About.h"
#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CommandActions.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/DialogService.h"
#include "ui/EditCommands.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <sstream>

namespace kestrel::ui {

// Israel's battalion with a company (a platoon and a leader of rating 2 in
// the group 6..10) and a platoon; two companies, the second empty; an
// Egyptian platoon; a platoon.
inline constexpr const char* kDocument = "1\n"
                                         "10\n"
                                         "6 48\n"
                                         "B2220001 0 7 1st Battalion\n"
                                         "    C2210001 1 6 A Company\n"
                                         "        P22101 2 6 1st Platoon\n"
                                         "        P22407 3 6 Captain Avi\n"
                                         "        End\n"
                                         "    P22101 4 6 2nd Platoon\n"
                                         "    End\n"
                                         "C2210001 5 6 B Company\n"
                                         "    P22101 6 6 3rd Platoon\n"
                                         "    End\n"
                                         "C2210001 7 6 C Company\n"
                                         "    End\n"
                                         "P23101 8 5 Egyptian Platoon\n"
                                         "P22101 9 5 Lone Platoon\n";

// The created items below a row of the tree, "name(children)" each, detail
// rows left out; and the same for the document, to compare the two.
inline std::string shownBelow(const QAbstractItemModel& model, const QModelIndex& parent)
{
    std::string text;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (CreatedTreeModel::isDetailRow(index))
            continue;
        if (!text.empty())
            text += ' ';
        text += index.data().toString().toStdString();
        const std::string below = shownBelow(model, index);
        if (!below.empty())
            text += '(' + below + ')';
    }
    return text;
}

inline std::string heldBelow(const ItemList& items)
{
    std::string text;
    for (const auto& item : items) {
        if (!text.empty())
            text += ' ';
        text += item->name;
        if (const CreatedOrg* org = item->asOrg(); org != nullptr && !org->children().empty())
            text += '(' + heldBelow(org->children()) + ')';
    }
    return text;
}

class EditCommandsTest : public test::EditorTest {
protected:
    void SetUp() override
    {
        test::EditorTest::SetUp();
        // Two templates of one leader, ratings 2 and 4 of the group 6..10.
        data.write("platoon.obx", data.read("platoon.obx") + test::platoonLine("22407", 0, "48 6 73 12", "Captain")
                                      + test::platoonLine("22409", 0, "48 6 73 12", "Major"));
        files.write("doc.org", kDocument);
        frame = makeFrame();
        frame->setDialogService(dialogs);
        platform.files.emplace_back(file("doc.org"));
        frame->onFileOpen();
        frame->resize(900, 600);
        frame->show();
        tester = std::make_unique<QAbstractItemModelTester>(&model(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // A new window on the data folder as it is now, with an empty document.
    void reopen()
    {
        tester.reset();
        frame = makeFrame();
        frame->setDialogService(dialogs);
    }

    CreatedTree& tree() const { return frame->createdTree(); }
    CreatedTreeModel& model() const { return tree().treeModel(); }
    CreatedList& document() const { return frame->document(); }
    CreatedUnit& item(int serial) const { return *document().findBySerialNumber(serial); }
    QModelIndex rowOf(int serial) const { return model().indexOf(&item(serial)); }

    void select(const QModelIndex& index)
    {
        tree().selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    void select(int serial) { select(rowOf(serial)); }
    void run(CommandId id) { frame->actions().action(id)->trigger(); }

    // The tree shows the document exactly; returns what both hold.
    std::string shown() const
    {
        std::string inTree = shownBelow(model(), model().rootIndex());
        EXPECT_EQ(inTree, heldBelow(document().items()));
        return inTree;
    }
    std::string detailOf(int serial) const
    {
        return model().index(0, 0, rowOf(serial)).data().toString().toStdString();
    }
    // The open label editor, or null; a closed one lingers until deleted.
    QLineEdit* labelEditor() const
    {
        for (QLineEdit* editor : tree().findChildren<QLineEdit*>(QStringLiteral("labelEditor"))) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Selects the template of the Available tree whose name starts so, in the
    // nation's folder of the level.
    void selectTemplate(NationId nation, UnitLevel level, const char* name)
    {
        AvailableTree& available = frame->availableTree();
        const QModelIndex nationIndex = available.treeModel().nationIndex(nation);
        available.expand(nationIndex);
        const QModelIndex folder = available.model()->index(level, 0, nationIndex);
        for (int row = 0; row < available.model()->rowCount(folder); ++row) {
            const QModelIndex index = available.model()->index(row, 0, folder);
            if (index.data().toString().startsWith(QLatin1String(name))) {
                available.setCurrentIndex(index);
                return;
            }
        }
        ADD_FAILURE() << "no template " << name;
    }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<EditorFrame> frame;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// What the tree shows of kDocument.
inline const std::string kShownAtStart =
    "1st Battalion(A Company(1st Platoon Captain Avi) 2nd Platoon) B Company(3rd Platoon) C Company "
    "Egyptian Platoon Lone Platoon";

} // namespace kestrel::ui
