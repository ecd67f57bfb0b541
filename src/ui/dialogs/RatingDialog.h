// A modal question for a small whole number, answered with a row of radio
// buttons; the morale and the command dialog are both made of it.
#pragma once

#include <QDialog>

#include <optional>

class QButtonGroup;

namespace kestrel::ui {

class RatingDialog : public QDialog {
    Q_OBJECT

public:
    // Buttons captioned `highest` down to 1, left to right, under the prompt,
    // with the button for `value` turned on; a value outside 1..highest turns
    // on the nearer end of the row, so OK always gives a valid value. The
    // buttons are named "value1" .. "value<highest>".
    RatingDialog(QWidget* parent, const QString& name, const QString& caption, const QString& prompt, int highest,
                 int value);

    // The caption of the button that is on.
    int value() const;

    // Runs the dialog modally: the chosen value after OK, nothing after
    // Cancel, Escape or the close box. Given the screen rectangle of the item
    // the question is about, the dialog opens beside it (placeBeside).
    std::optional<int> run(const QRect& item = {});

protected:
    void showEvent(QShowEvent* event) override;
    // A digit turns on the button of its value ("0" the tenth).
    void keyPressEvent(QKeyEvent* event) override;

private:
    QButtonGroup* buttons_;
};

// The upper-left corner, on the screen, of the owner's work area: in a main
// window the area of its trees (its first divider) below the menu bar and
// the toolbar, else the owner's own corner.
QPoint workAreaCorner(const QWidget& owner);

// Where a dialog of the size goes for the item (both in screen coordinates):
// below the item where it fits on the screen, else above it, moved
// sideways and up or down as far as needed to stay inside the screen.
QPoint placeBeside(const QSize& dialog, const QRect& item, const QRect& screen);

} // namespace kestrel::ui
