// Asks for a name or description while an organization is being named.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;

namespace kestrel::ui {

class DescDialog : public QDialog {
    Q_OBJECT

public:
    // The longest text the dialog gives back.
    static constexpr int kMaxLength = 79;

    // `onHelp` runs when the Help button is pressed; the caller shows the help
    // topic "Description Dialog" with it.
    DescDialog(QWidget* parent, const std::string& subject, std::function<void()> onHelp);

    // The typed text, at most kMaxLength characters, as Latin-1.
    std::string text() const;

    // Runs the dialog and returns the text whatever way it was closed (OK,
    // Escape or the close box); the caller decides what an empty text means.
    static std::string ask(QWidget* parent, const std::string& subject, std::function<void()> onHelp);

private:
    QLineEdit* edit_;
};

} // namespace kestrel::ui
