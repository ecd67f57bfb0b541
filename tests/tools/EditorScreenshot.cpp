// Takes the pictures of the editor for the README and the help pages: the
// real main window on a game folder, a division added with automatic choices
// under a fixed seed, both trees opened a little, painted off screen into a
// PNG file. The scene "problems" works on a copy of the folder with two
// problems planted in a company file, shows the Template Problems panel and,
// once the file was changed again, the bar that offers the reload;
// "reloaded" goes on to press its Reload.
//
// Usage: editor_screenshot DATA_FOLDER OUTPUT.png [main|problems|reloaded]
#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CommandActions.h"
#include "ui/CommandToolBar.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/EditorFrame.h"
#include "ui/GameFolderReload.h"
#include "ui/ProblemsDock.h"
#include "ui/QtPlatform.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

// Appends the text to a file of the folder.
void append(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::app | std::ios::binary) << text;
}

// The problems a modder makes: a comment left open, probabilities that do
// not add up; the change brings a duplicate of the same number.
constexpr const char* kPlanted = "\n48 06 73 12 C2210090 6 Engineer Company [draft\n"
                                 "48 06 73 12 (60)P22401 (30)P22402 HQ\n"
                                 "48 06 73 12 P22902 1st Platoon\n";
constexpr const char* kChanged = "\n48 06 73 12 C2210090 6 Field Engineer Company\n"
                                 "48 06 73 12 P22401 HQ\n";

// Adds the Israeli armoured division of June 1967 with automatic choices and
// opens its first brigade in the Created tree; false when the data has none.
bool addTheDivision(ui::EditorFrame& frame)
{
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
    if (!division.isValid())
        return false;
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
    return true;
}

// The problems panel under the trees and, once a template file changed, the
// bar over them; with `reload`, after its Reload button was pressed.
void showTheProblems(ui::EditorFrame& frame, const std::filesystem::path& dataFolder, bool reload)
{
    frame.resize(1280, 900);
    frame.problemsDock().show();
    frame.resizeDocks({&frame.problemsDock()}, {230}, Qt::Vertical);
    append(dataFolder / "company22.oob", kChanged);
    frame.gameFolderReload().checkForChanges();
    if (reload) {
        if (auto* button =
                frame.gameFolderReload().changedBar().findChild<QPushButton*>(QStringLiteral("ReloadButton")))
            button->click();
    }
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc == 4 ? argv[3] : "main";
    if ((argc != 3 && argc != 4) || (scene != "main" && scene != "problems" && scene != "reloaded")) {
        std::fprintf(stderr, "usage: editor_screenshot DATA_FOLDER OUTPUT.png [main|problems|reloaded]\n");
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
    std::filesystem::path dataFolder = argv[1];
    const QTemporaryDir copyFolder;
    if (scene != "main") {
        const std::filesystem::path copy = std::filesystem::path(copyFolder.path().toStdString()) / "game";
        std::filesystem::copy(dataFolder, copy, std::filesystem::copy_options::recursive);
        std::filesystem::remove(copy / "error.log");
        append(copy / "company22.oob", kPlanted);
        dataFolder = copy;
    }
    QuietPlatform platform;
    ui::EditorFrame frame(platform, "", dataFolder, Seeding::fixed(48));
    frame.resize(1280, 760);
    frame.show();
    QApplication::processEvents();

    if (!addTheDivision(frame)) {
        std::fprintf(stderr, "editor_screenshot: no Israeli armoured division in %s\n", argv[1]);
        return 1;
    }
    if (scene != "main")
        showTheProblems(frame, dataFolder, scene == "reloaded");

    if (!frame.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "editor_screenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
