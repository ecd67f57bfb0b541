#include "ui/EditorApp.h"

#include "ui/EditorFrame.h"
#include "ui/Platform.h"
#include "ui/WaitCursor.h"

#include <QApplication>

namespace kestrel::ui {

EditorApp::EditorApp(Platform& platform, CommandLine commandLine, std::filesystem::path dataFolder, Seeding seeding)
    : platform_(platform), commandLine_(std::move(commandLine)), dataFolder_(std::move(dataFolder)), seeding_(seeding)
{
}

std::unique_ptr<EditorFrame> EditorApp::createMainWindow()
{
    // Settings would live under the maker's name; the editor stores none.
    QCoreApplication::setOrganizationName(QString::fromLatin1(kRegistryKey));
    auto frame = std::make_unique<EditorFrame>(platform_, commandLine_.startupFileName, dataFolder_, seeding_);
    frame->showMaximized();
    return frame;
}

void EditorApp::exitInstance()
{
    if (!commandLine_.relaunch)
        return;
    WaitCursor wait;
    platform_.startProcess(kGameProgram, {kGameSwitch});
}

int EditorApp::run()
{
    int status = 0;
    {
        const std::unique_ptr<EditorFrame> frame = createMainWindow();
        status = QApplication::exec();
    }
    exitInstance();
    return status;
}

} // namespace kestrel::ui
