// Jump: one quick list over both trees. As the user types, it lists the
// created items and the templates of the filter date that match
// (jumpTargets); Enter or a double click selects the chosen one in its tree.
#pragma once

#include "builder/JumpTargets.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;

namespace kestrel {
class CreatedList;
class TemplateSearch;
} // namespace kestrel

namespace kestrel::ui {

class JumpDialog : public QDialog {
    Q_OBJECT

public:
    // At most this many created items and this many templates are listed.
    static constexpr std::size_t kLimit = 200;

    // `templates` gives the templates of the present date, `jump` goes to a
    // chosen target.
    JumpDialog(std::function<const TemplateSearch&()> templates, const CreatedList& document,
               std::function<void(const JumpTarget&)> jump, QWidget* parent = nullptr);

    QLineEdit& textBox() const { return *text_; }
    QListWidget& list() const { return *list_; }

    // Shows the dialog with an empty text.
    void start();
    // Goes to the chosen row (the first when none is chosen) and closes.
    void accept() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void refill();

    std::function<const TemplateSearch&()> templates_;
    const CreatedList& document_;
    std::function<void(const JumpTarget&)> jump_;
    QLineEdit* text_;
    QListWidget* list_;
    std::vector<JumpTarget> targets_;
};

} // namespace kestrel::ui
