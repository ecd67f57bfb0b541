// Asks which alternative of a suborganization entry to build, while an
// organization is built with user choices.
#pragma once

#include "builder/BuildAnswer.h"

#include <QDialog>

#include <functional>

class QListWidget;

namespace kestrel {
class OrgTemplate;
struct SuborganizationEntry;
} // namespace kestrel

namespace kestrel::ui {

class ChoiceDialog : public QDialog {
    Q_OBJECT

public:
    // One line per alternative of the entry, in its order, under the name of
    // the organization as built so far (Latin-1). When the probabilities add
    // up to 100 or more the first line starts selected; otherwise none does.
    // `onHelp` runs when the Help button is pressed; the caller shows the
    // help topic "Choice Dialog" with it.
    ChoiceDialog(QWidget* parent, const std::string& organization, const SuborganizationEntry& entry,
                 std::function<void()> onHelp);

    // The selected line, 0 for the first; -1 when none is selected.
    int selectedIndex() const;

    // Runs the dialog. Closed with OK, a double-click on a line, Escape or
    // the close box, it answers with the selected line (none when no line is
    // selected); "Stop Adding" stops the build, "Choose the Rest
    // Automatically" leaves this and every later decision to the draws.
    static ChoiceAnswer ask(QWidget* parent, const std::string& organization, const SuborganizationEntry& entry,
                            std::function<void()> onHelp);

private:
    QListWidget* list_;
};

} // namespace kestrel::ui
