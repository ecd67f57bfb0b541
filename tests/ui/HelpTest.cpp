/*
 * Tests the help system against its resource pages. It checks that every link and picture a page
 * names resolves, that the contents page links every other page, and that topic keywords open
 * their page, with an unknown topic falling back to the contents. It also checks that help asked
 * for inside a modal dialog opens a window owned by that dialog. Help windows are found among all
 * application widgets by object name and visibility, and shownPageAndClose both reads and closes
 * the single open one so later checks start with none. A last test checks the two-line shape of
 * the about text.
 */
#include "support/ModalHelper.h"

#include "ui/About.h"
#include "ui/Help.h"
#include "ui/dialogs/DescDialog.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

// Returns an empty string when the resource cannot be opened, which the link test then reports as
// a failure naming the page.
QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Only visible widgets count, so a help window that has been closed (hidden) but still exists is
// not found again.
QList<QWidget*> helpWindows()
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("HelpWindow") && widget->isVisible())
            found << widget;
    }
    return found;
}

// The page the one open help window shows; closes the window.
QString shownPageAndClose()
{
    const QList<QWidget*> windows = helpWindows();
    // EXPECT rather than ASSERT lets the helper still return a value; the empty page it returns
    // then also fails the caller's comparison.
    EXPECT_EQ(windows.size(), 1);
    if (windows.size() != 1)
        return QString();
    auto* browser = windows.first()->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    QString page = browser ? browser->source().toString() : QString();
    windows.first()->close();
    // Lets the events the close posts run before anything counts help windows again.
    QApplication::processEvents();
    return page;
}

TEST(HelpTest, EveryLinkAndPictureOfThePagesExists)
{
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));
    // Captures the quoted value of every href or src attribute; group 2 holds the target.
    const QRegularExpression link(QStringLiteral("(href|src)=\"([^\"]+)\""));
    // The window is opened only to borrow its browser, whose loadResource resolves the icon:
    // targets that are not files under :/help.
    showHelpContents(nullptr);
    ASSERT_EQ(helpWindows().size(), 1);
    auto* browser = helpWindows().first()->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    ASSERT_NE(browser, nullptr);
    for (const QString& page : pages) {
        const QString text = readResource(QStringLiteral(":/help/") + page);
        ASSERT_FALSE(text.isEmpty()) << page.toStdString();
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(2);
            // An icon: target must load as an image through the browser; a null pixmap means the
            // name resolved to nothing.
            if (target.startsWith(QLatin1String("icon:"))) {
                const QVariant picture = browser->loadResource(QTextDocument::ImageResource, QUrl(target));
                EXPECT_FALSE(picture.value<QPixmap>().isNull()) << page.toStdString() << ": " << target.toStdString();
            } else {
                // Other targets are taken as paths relative to :/help.
                EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + target))
                    << page.toStdString() << ": " << target.toStdString();
            }
        }
    }
    shownPageAndClose();
}

TEST(HelpTest, TheContentsReachEveryPage)
{
    const QString contents = readResource(QStringLiteral(":/help/index.html"));
    for (const QString& page : QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")})) {
        if (page != QLatin1String("index.html")) {
            // Looks for the literal text href=" followed by the page name, so a link written with
            // other quoting or a path prefix would not count.
            EXPECT_TRUE(contents.contains(QStringLiteral("href=\"") + page)) << page.toStdString();
        }
    }
}

TEST(HelpTest, ContentsAndKeywordsOpenTheirPages)
{
    showHelpContents(nullptr);
    EXPECT_EQ(shownPageAndClose(), "qrc:/help/index.html");
    showHelpTopic(nullptr, QStringLiteral("Description Dialog"));
    EXPECT_EQ(shownPageAndClose(), "qrc:/help/description-dialog.html");
    showHelpTopic(nullptr, QStringLiteral("Choice Dialog"));
    EXPECT_EQ(shownPageAndClose(), "qrc:/help/choice-dialog.html");
    // An unknown keyword opens the contents page rather than no window.
    showHelpTopic(nullptr, QStringLiteral("No Such Topic"));
    EXPECT_EQ(shownPageAndClose(), "qrc:/help/index.html");
}

TEST(HelpTest, HelpFromADialogOpensAWindowThatTheDialogDoesNotBlock)
{
    test::whenModalOpens([](QDialog& dialog) {
        test::child<QPushButton>(dialog, "helpButton")->click();
        const QList<QWidget*> windows = helpWindows();
        ASSERT_EQ(windows.size(), 1);
        // Only windows owned by the running modal dialog take input.
        EXPECT_EQ(windows.first()->parentWidget(), &dialog);
        dialog.accept();
    });
    // The last argument runs when help is asked for; it parents the help window to the active
    // modal widget, which is the dialog the callback above is handling.
    DescDialog::ask(nullptr, "x", {}, [] { showHelpTopic(QApplication::activeModalWidget(), "Description Dialog"); });
    // Once the dialog has been accepted, the help window it owned is no longer visible.
    EXPECT_TRUE(helpWindows().isEmpty());
}

TEST(AboutTest, VersionLineThenOneNoticeLine)
{
    const QStringList lines = aboutText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Kestrelmoor Organization Editor Version 1.02");
    // The notice line must hold more than blanks.
    EXPECT_FALSE(lines[1].trimmed().isEmpty());
}

} // namespace
} // namespace kestrel::ui
