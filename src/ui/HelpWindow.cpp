// Stand-in until the help viewer exists: help requests show nothing.
#include "HelpWindow.h"

namespace kestrel::ui {

void showHelpContents(QWidget*)
{
}

void showHelpTopic(QWidget*, const QString&)
{
}

} // namespace kestrel::ui
