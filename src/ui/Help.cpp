#include "ui/Help.h"

#include "ui/HelpBrowserWindow.h"

#include <QApplication>
#include <QPointer>

namespace kestrel::ui {

namespace {

// One help window serves the editor, owned by its main window. While a
// modal dialog runs, a window outside the dialog takes no input, so help
// asked for then opens in a window owned by the dialog, closed with it.
HelpBrowserWindow* helpWindowFor(QWidget* parent)
{
    static QPointer<HelpBrowserWindow> shared;
    static QPointer<HelpBrowserWindow> forDialog;

    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (!forDialog || forDialog->parentWidget() != modal)
            forDialog = new HelpBrowserWindow(modal);
        return forDialog;
    }
    if (!shared)
        shared = new HelpBrowserWindow(parent ? parent->window() : nullptr);
    return shared;
}

void show(QWidget* parent, const QUrl& page)
{
    HelpBrowserWindow* window = helpWindowFor(parent);
    window->showPage(page);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void showHelpContents(QWidget* parent)
{
    show(parent, HelpBrowserWindow::contentsPage());
}

void showHelpTopic(QWidget* parent, const QString& keyword)
{
    const QUrl page = HelpBrowserWindow::topicPage(keyword);
    show(parent, page.isEmpty() ? HelpBrowserWindow::contentsPage() : page);
}

} // namespace kestrel::ui
