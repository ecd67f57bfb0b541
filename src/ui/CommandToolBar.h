// The toolbar: the twelve edit commands, then the month and year selectors of
// the date filter. It wraps into more rows on a narrow window.
#pragma once

#include <QComboBox>
#include <QWidget>

namespace kestrel::ui {

// A selector of the date filter. It acts only on an entry picked from its
// opened list (click or Enter): a wheel turn over the closed selector does
// nothing, and the keys that would step through the entries of the closed
// selector open the list instead.
class DateSelector : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class CommandActions;
class ToolStripLayout;

class CommandToolBar : public QWidget {
    Q_OBJECT

public:
    CommandToolBar(const CommandActions& actions, QWidget* parent = nullptr);

    QComboBox* monthCombo() const { return monthCombo_; }
    QComboBox* yearCombo() const { return yearCombo_; }

    // Shows the month (entry month - 1); no entry outside 1 to 12.
    void showMonth(int month);
    // Shows the two-digit year's entry; the first entry for any other year.
    void showYear(int year);

    // The number of rows the toolbar takes at its current width.
    int rowCount() const;

signals:
    // The user picked an entry of a selector (also the one already shown).
    void monthChosen();
    void yearChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ToolStripLayout* layout_;
    QComboBox* monthCombo_;
    QComboBox* yearCombo_;
};

} // namespace kestrel::ui
