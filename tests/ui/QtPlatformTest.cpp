/*
 * Checks that QtPlatform::messageBox turns its own button and icon kinds into a Qt message box and
 * maps the user's press back to a MessageAnswer. It also checks that a file box shows its details
 * as informative text and is sized for its title, and that a running wait cursor gives way to the
 * normal pointer while a box is open. Each test registers a callback with whenModalOpens before
 * calling messageBox. The callback records what the box shows and then answers it, since the modal
 * box must be closed before messageBox returns.
 */
#include "support/ModalHelper.h"

#include "ui/QtPlatform.h"
#include "ui/WaitCursor.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

using test::whenModalOpens;

// The box as the user saw it.
struct Shown {
    // Filled inside the callback while the box is open, and compared after messageBox returns.
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

TEST(QtPlatformTest, MessageBoxesShowTheirTextsButtonsAndIconAndAnswer)
{
    struct Case {
        MessageButtons buttons;
        MessageIcon icon;
        QMessageBox::StandardButton press; // NoButton: the close box
        QMessageBox::StandardButtons shownButtons;
        QMessageBox::Icon shownIcon;
        MessageAnswer answer;
    };
    // Each row names the press and what must be shown and answered. Closing through the close box
    // answers Cancel where there is a Cancel button and No for Yes/No; Exclamation shows the
    // Warning icon and None shows no icon.
    const Case cases[] = {
        {MessageButtons::YesNoCancel, MessageIcon::Question, QMessageBox::Yes,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, MessageAnswer::Yes},
        {MessageButtons::YesNoCancel, MessageIcon::Question, QMessageBox::No,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, MessageAnswer::No},
        {MessageButtons::YesNoCancel, MessageIcon::Question, QMessageBox::NoButton,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, MessageAnswer::Cancel},
        {MessageButtons::YesNo, MessageIcon::Exclamation, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Warning, MessageAnswer::Yes},
        {MessageButtons::YesNo, MessageIcon::Exclamation, QMessageBox::NoButton, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Warning, MessageAnswer::No},
        {MessageButtons::OkCancel, MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Warning, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageIcon::Exclamation, QMessageBox::NoButton,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning, MessageAnswer::Cancel},
        {MessageButtons::Ok, MessageIcon::None, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoIcon,
         MessageAnswer::Ok},
    };
    QtPlatform platform;
    for (const Case& c : cases) {
        Shown shown;
        // Registered anew for each case, before the call that opens the box.
        whenModalOpens([&](QDialog& dialog) {
            // The modal dialog here is the message box itself, so it is read as a QMessageBox.
            auto& box = static_cast<QMessageBox&>(dialog);
            shown = {box.windowTitle(), box.text(), box.icon(), box.standardButtons()};
            // NoButton stands for the close box: the box is closed instead of a button being
            // clicked.
            if (c.press == QMessageBox::NoButton)
                box.close();
            else
                box.button(c.press)->click();
        });
        // The narrow text carries the single byte \xe9, and the check below expects U+00E9, so the
        // text must be read in a single-byte encoding, not as UTF-8.
        const MessageAnswer answer = platform.messageBox(nullptr, "Caf\xe9 text", "A title", c.buttons, c.icon);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(shown.title, QStringLiteral("A title"));
        EXPECT_EQ(shown.text, QStringLiteral("Caf\u00e9 text"));
        EXPECT_EQ(shown.icon, c.shownIcon);
        EXPECT_EQ(shown.buttons, c.shownButtons);
    }
}

// A file's box shows the path and the reason below its text, and is wide
// enough for its whole title even when the text is short.
TEST(QtPlatformTest, AFileBoxShowsItsDetailsAndItsWholeTitle)
{
    QtPlatform platform;
    QString informative;
    int width = 0;
    int titleWidth = 0;
    whenModalOpens([&](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        // Measured inside the callback, while the box is laid out for showing.
        informative = box.informativeText();
        width = box.sizeHint().width();
        titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
        box.accept();
    });
    // The sixth argument is the detail text, a path and a reason on two lines.
    platform.messageBox(nullptr, "Short", "A rather long title for a file error box", MessageButtons::Ok,
                        MessageIcon::Exclamation, "/tmp/caf\xe9.org\nPermission denied");
    EXPECT_EQ(informative, QStringLiteral("/tmp/caf\u00e9.org\nPermission denied"));
    // The box must be more than 100 pixels wider than the title text alone, though the text Short
    // would need far less.
    EXPECT_GT(width, titleWidth + 100);
}

// The reports of filling the Available tree appear while the hourglass shows;
// over the box, which waits for the user, the pointer is the normal one.
TEST(QtPlatformTest, AMessageBoxShowsTheNormalPointerDuringAWait)
{
    QtPlatform platform;
    // The wait cursor stays in scope to the end of the test, so its override is active both before
    // and after the box.
    const WaitCursor wait;
    Qt::CursorShape inBox = Qt::WaitCursor;
    whenModalOpens([&](QDialog& dialog) {
        inBox = QGuiApplication::overrideCursor()->shape();
        dialog.accept();
    });
    platform.messageBox(nullptr, "Missing subunits for: X", "Internal Data Error", MessageButtons::Ok,
                        MessageIcon::None);
    // Inside the box the pointer is the arrow; afterwards the wait cursor is back on top.
    EXPECT_EQ(inBox, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

} // namespace
} // namespace kestrel::ui
