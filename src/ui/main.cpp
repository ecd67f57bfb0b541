// orgedit: the Kestrelmoor Organization Editor.
#include "CommandLine.h"
#include "EditorApp.h"
#include "QtPlatform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The command line is read before Qt takes its own options out of it.
    const kestrel::ui::CommandLine commandLine =
        kestrel::ui::parseCommandLine(kestrel::ui::joinArguments(argc, argv));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrelmoor Organization Editor"));
    kestrel::ui::QtPlatform platform;
    kestrel::ui::EditorApp editor(platform, commandLine);
    return editor.run();
}
