// orgedit: the Kestrelmoor Organization Editor.
#include "ui/CommandLine.h"
#include "ui/EditorApp.h"
#include "ui/QtPlatform.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Random sources follow the clock unless KESTREL_SEED fixes their seed.
kestrel::Seeding seedingFromEnvironment()
{
    // An unset or empty variable means clock seeding without a word; only text that parseSeed
    // refuses prints a warning, and the program still starts.
    const char* text = std::getenv(kestrel::ui::kSeedVariable);
    if (text == nullptr || *text == '\0')
        return kestrel::Seeding::fromClock();
    if (const auto seed = kestrel::parseSeed(text))
        return kestrel::Seeding::fixed(*seed);
    std::fprintf(stderr, "orgedit: %s must be a number from 0 to 4294967295; the clock seeds the random numbers\n",
                 kestrel::ui::kSeedVariable);
    return kestrel::Seeding::fromClock();
}

} // namespace

int main(int argc, char** argv)
{
    // The command line is read before Qt takes its own options out of it.
    const kestrel::ui::StartArguments arguments = kestrel::ui::parseArguments(argc, argv);
    // A bad command line prints the message and the usage and ends with status 2, before any Qt
    // object exists.
    if (arguments.error) {
        std::fprintf(stderr, "orgedit: %s\n%s", arguments.error->c_str(), kestrel::ui::usageText().c_str());
        return 2;
    }
    // Help is checked before version, so it wins when both are given.
    if (arguments.help) {
        std::fputs(kestrel::ui::usageText().c_str(), stdout);
        return 0;
    }
    if (arguments.version) {
        std::puts("orgedit " KESTREL_VERSION);
        return 0;
    }
    if (arguments.gameFolder) {
        std::error_code error;
        // The error_code overload returns false instead of throwing, so a missing path and one
        // that cannot be read are both reported as no such folder.
        if (!std::filesystem::is_directory(*arguments.gameFolder, error)) {
            std::fprintf(stderr, "orgedit: -C %s: no such folder\n", arguments.gameFolder->c_str());
            return 2;
        }
    }
    const kestrel::Seeding seeding = seedingFromEnvironment();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrelmoor Organization Editor"));
    kestrel::ui::QtPlatform platform;
    const std::string folder = kestrel::ui::EditorApp::startFolder(platform, arguments.gameFolder);
    kestrel::ui::EditorApp editor(platform, arguments.commandLine, folder, seeding);
    // The editor's result becomes the process's exit status.
    return editor.run();
}
