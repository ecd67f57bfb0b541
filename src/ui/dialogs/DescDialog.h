// Asks for a name or description while an organization is being named.
#pragma once

#include "builder/BuildAnswer.h"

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

    // Under the prompt for the subject, "In: " and the organization that the
    // unit belongs to; no such line when there is none. `onHelp` runs when
    // the Help button is pressed; the caller shows the help topic
    // "Description Dialog" with it.
    DescDialog(QWidget* parent, const std::string& subject, const std::string& organization,
               std::function<void()> onHelp);

    // The typed text, at most kMaxLength characters, as Latin-1.
    std::string text() const;

    // Runs the dialog. Closed with OK, Escape or the close box, it answers
    // with the text, which may be empty; "Stop Adding" stops the build,
    // "Choose the Rest Automatically" leaves this and every later decision to
    // the draws.
    static DescriptionAnswer ask(QWidget* parent, const std::string& subject, const std::string& organization,
                                 std::function<void()> onHelp);

private:
    QLineEdit* edit_;
};

} // namespace kestrel::ui
