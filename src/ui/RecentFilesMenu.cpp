/*
 * Rebuilds its entries from EditorSettings::recentFiles once when constructed and again each time
 * the menu is about to show. Each entry emits fileChosen with its own file name.
 */
#include "ui/RecentFilesMenu.h"

#include "ui/EditorSettings.h"
#include "ui/dialogs/Latin1.h"

namespace kestrel::ui {

RecentFilesMenu::RecentFilesMenu(EditorSettings& settings, QWidget* parent)
    : QMenu(QStringLiteral("&Recent Files"), parent), settings_(settings)
{
    setObjectName(QStringLiteral("RecentFilesMenu"));
    connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::fill);
    fill();
}

void RecentFilesMenu::fill()
{
    // The old entries go first, so each showing lists the current files exactly once.
    clear();
    const std::vector<std::string> files = settings_.recentFiles();
    if (files.empty()) {
        addAction(QStringLiteral("(none)"))->setEnabled(false);
        return;
    }
    int number = 1;
    for (const std::string& file : files) {
        QString shown = fileNameToQString(file);
        // A literal '&' in a path is doubled so that Qt shows it instead of taking it as a
        // mnemonic.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only the first nine entries get a digit mnemonic: the third reads "&3 /path", the tenth
        // shows the bare path.
        const QString caption = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(shown) : shown;
        ++number;
        // The lambda captures the file name by value, so each action emits its own name after the
        // vector is gone.
        connect(addAction(caption), &QAction::triggered, this, [this, file] { emit fileChosen(file); });
    }
}

} // namespace kestrel::ui
