// orgedit: the Kestrelmoor Organization Editor.
#include "ui/CommandLine.h"
#include "ui/EditorApp.h"
#include "ui/QtPlatform.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Random sources follow the clock unless KESTREL_SEED fixes their seed.
kestrel::Seeding seedingFromEnvironment()
{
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
    const kestrel::ui::CommandLine commandLine = kestrel::ui::parseCommandLine(kestrel::ui::joinArguments(argc, argv));
    const kestrel::Seeding seeding = seedingFromEnvironment();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrelmoor Organization Editor"));
    kestrel::ui::QtPlatform platform;
    kestrel::ui::EditorApp editor(platform, commandLine, ".", seeding);
    return editor.run();
}
