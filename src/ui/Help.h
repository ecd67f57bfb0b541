// The editor's help: our own HTML pages, shown in a help window.
#pragma once

#include <QString>

class QWidget;

namespace kestrel::ui {

// Shows the contents page of the help.
void showHelpContents(QWidget* parent);
// Shows the help topic for a keyword ("Description Dialog", "Choice Dialog");
// the contents page for a keyword without a topic of its own.
void showHelpTopic(QWidget* parent, const QString& keyword);

} // namespace kestrel::ui
