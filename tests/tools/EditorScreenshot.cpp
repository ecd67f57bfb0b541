// Takes the README's picture of the editor: the real main window on a game
// folder, a division added with automatic choices under a fixed seed, both
// trees opened a little, painted off screen into a PNG file.
//
// Usage: editor_screenshot DATA_FOLDER OUTPUT.png
#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CommandActions.h"
#include "ui/CommandToolBar.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/EditorFrame.h"
#include "ui/QtPlatform.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace kestrel;

// Nothing may wait for an answer off screen: messages go to the error stream.
class QuietPlatform : public ui::QtPlatform {
public:
    ui::MessageAnswer messageBox(QWidget*, const std::string& text, const std::string& title, ui::MessageButtons,
                                 ui::MessageIcon, const std::string& = {}) override
    {
        std::fprintf(stderr, "editor_screenshot: %s: %s\n", title.c_str(), text.c_str());
        return ui::MessageAnswer::Ok;
    }
};

QModelIndex childNamed(const QAbstractItemModel& model, const QModelIndex& parent, const QString& name)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor_screenshot DATA_FOLDER OUTPUT.png\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The editor's remembered window and files stay out of the run: its
    // settings go to a scratch folder.
    const QTemporaryDir settingsFolder;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsFolder.path());
    QApplication application(argc, argv);
    QuietPlatform platform;
    ui::EditorFrame frame(platform, "", argv[1], Seeding::fixed(48));
    frame.resize(1280, 760);
    frame.show();
    QApplication::processEvents();

    // June 1967.
    frame.toolBar().yearCombo()->setCurrentIndex(3);
    frame.onYearChosen();

    ui::AvailableTree& available = frame.availableTree();
    const QAbstractItemModel& availableModel = *available.model();
    const QModelIndex israel = available.treeModel().nationIndex(22);
    available.expand(israel);
    const QModelIndex divisions = availableModel.index(5, 0, israel);
    available.expand(availableModel.index(4, 0, israel));
    available.expand(divisions);
    const QModelIndex division = childNamed(availableModel, divisions, QStringLiteral("$ Armoured Division"));
    if (!division.isValid()) {
        std::fprintf(stderr, "editor_screenshot: no Israeli armoured division in %s\n", argv[1]);
        return 1;
    }
    available.expand(division);
    available.setCurrentIndex(division);
    frame.actions().action(ui::CommandId::AddAuto)->trigger();

    ui::CreatedTree& created = frame.createdTree();
    const QAbstractItemModel& createdModel = *created.model();
    // The division, its first brigade, that brigade's leader and its first
    // battalion.
    const auto firstOfLevel = [](const CreatedUnit& parent, UnitLevel level) {
        if (const CreatedOrg* org = parent.asOrg()) {
            for (const auto& child : org->children()) {
                if (child->level == level)
                    return child.get();
            }
        }
        return static_cast<CreatedUnit*>(nullptr);
    };
    const CreatedUnit& top = *frame.document().items().front();
    created.expand(created.treeModel().indexOf(&top));
    QModelIndex open = created.treeModel().indexOf(&top);
    if (const CreatedUnit* brigade = firstOfLevel(top, 4)) {
        open = created.treeModel().indexOf(brigade);
        created.expand(open);
        created.expand(createdModel.index(0, 0, open));
        if (const CreatedUnit* battalion = firstOfLevel(*brigade, 2))
            created.expand(created.treeModel().indexOf(battalion));
    }
    created.setCurrentIndex(open);
    created.setFocus();
    QApplication::processEvents();

    if (!frame.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "editor_screenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
