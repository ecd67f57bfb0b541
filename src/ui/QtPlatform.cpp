/*
 * Implements the Platform services with Qt widgets: message boxes, file and folder dialogs, help
 * and detached processes. Texts pass through fromLatin1, and file names through fileNameToQString
 * and fileNameFromQString. A message box is first widened for its title and centred over its
 * owner, then run. Message boxes and folder choosers show the normal pointer while they wait, even
 * inside a WaitCursor. nameFiltersOf turns the pipe-separated filter string into the Qt name
 * filters that chooseFile sets.
 */
#include "ui/QtPlatform.h"

#include "ui/Help.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Latin1.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>

#include <algorithm>

namespace kestrel::ui {

namespace {

// Maps the platform's button sets onto QMessageBox buttons; a value outside the enum falls through
// to Ok alone.
QMessageBox::StandardButtons standardButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// An enum value outside the three cases gives no icon.
QMessageBox::Icon standardIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Room for the title bar's icon and buttons beside the title.
constexpr int kTitleBarExtra = 140;

// A message box is as wide as its texts, so a short text would cut a longer
// title in the title bar: a spacer across the box's grid holds it wide
// enough for the whole title.
void keepTitleWhole(QMessageBox& box)
{
    // Only a grid layout can take the spacer; with any other layout the box keeps its natural
    // width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    // The title is measured in the font QApplication gives for the MDI title bar class, plus
    // kTitleBarExtra: a title 300 pixels wide asks for 440.
    const int width = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box.windowTitle())
                      + kTitleBarExtra;
    // The spacer goes in a new row below all others, spans every column and has zero height, so it
    // widens the box without moving any content.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

QStringList nameFiltersOf(const std::string& filter)
{
    // Splitting "Org Files (*.org)|*.org|" on '|' gives the description, the pattern and a
    // trailing empty part; the loop takes parts in pairs and never reads a lone last part.
    const QStringList parts = fromLatin1(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        // An empty description ends the list, so everything after a "||" is dropped.
        if (description.isEmpty())
            break;
        QString patterns = parts[i + 1];
        // Several patterns separated by ';' become separated by spaces, as Qt name filters expect.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The patterns are added in parentheses only when the description doesn't already hold
        // them: "Text (*.txt)" with "*.txt" stays as it is, while "Text" becomes "Text (*.txt)".
        const QString shown = description.contains(QLatin1Char('(') + patterns + QLatin1Char(')'))
                                  ? description
                                  : description + QLatin1String(" (") + patterns + QLatin1Char(')');
        filters.append(shown);
    }
    return filters;
}

void centreOverOwner(QWidget& dialog, const QWidget* owner)
{
    // With no owner, or an owner whose window is hidden, the dialog keeps the position Qt gives
    // it.
    if (owner == nullptr || !owner->window()->isVisible())
        return;
    const QWidget* window = owner->window();
    // adjustSize comes first, so that frameSize is the size the dialog will show at.
    dialog.adjustSize();
    QRect frame(QPoint(), dialog.frameSize());
    frame.moveCenter(window->frameGeometry().center());
    if (const QScreen* screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        // The upper bound is the last position where the frame still fits; std::max keeps it no
        // lower than the lower bound, so std::clamp stays valid when the frame is larger than the
        // screen. Example: available x 0..1919 and a frame 2000 wide give a bound of -81, raised
        // to 0, so the frame sits at the left edge.
        frame.moveLeft(
            std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width())));
        frame.moveTop(
            std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
    }
    dialog.move(frame.topLeft());
}

MessageAnswer QtPlatform::messageBox(QWidget* owner, const std::string& text, const std::string& title,
                                     MessageButtons buttons, MessageIcon icon, const std::string& details)
{
    QMessageBox box(standardIcon(icon), fromLatin1(title), fromLatin1(text), standardButtons(buttons), owner);
    // Details appear as informative text under the main text only when given.
    if (!details.empty())
        box.setInformativeText(fromLatin1(details));
    keepTitleWhole(box);
    centreOverOwner(box, owner);
    // The guard restores the previous override cursor when the function returns, so the normal
    // pointer lasts only while the box runs.
    const NormalCursor pointer;
    switch (box.exec()) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    // Any other result of exec counts as Cancel.
    default: return MessageAnswer::Cancel;
    }
}

void QtPlatform::beep()
{
    QApplication::beep();
}

std::optional<std::string> QtPlatform::chooseFile(QWidget* owner, FileDialogKind kind, const FileDialogParams& params)
{
    QFileDialog dialog(owner);
    // An empty folder starts the dialog in the process's current directory.
    dialog.setDirectory(params.folder.empty() ? QDir::currentPath() : fileNameToQString(params.folder));
    if (!params.title.empty())
        dialog.setWindowTitle(fromLatin1(params.title));
    dialog.setNameFilters(nameFiltersOf(params.filter));
    dialog.setDefaultSuffix(fromLatin1(params.defaultExtension));
    if (kind == FileDialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // For Open, kFileMustExist decides whether the name of a file that doesn't exist is
        // accepted.
        dialog.setFileMode((params.flags & FileDialogParams::kFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                                  : QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // For Save, the overwrite question is asked only when kOverwritePrompt is set.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (params.flags & FileDialogParams::kOverwritePrompt) == 0);
    }
    // A wildcard such as "*.org" is what the name filter already shows.
    const QString initial = fromLatin1(params.initialFileName);
    if (!initial.isEmpty() && !initial.contains(QLatin1Char('*')) && !initial.contains(QLatin1Char('?')))
        dialog.selectFile(initial);
    // Cancelling, or accepting with no file, yields nullopt; otherwise the first selected file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fileNameFromQString(dialog.selectedFiles().constFirst());
}

std::optional<std::string> QtPlatform::chooseFolder(QWidget* owner, const std::string& title, const std::string& start)
{
    const NormalCursor pointer;
    // getExistingDirectory returns an empty string when the user cancels, which becomes nullopt.
    const QString chosen = QFileDialog::getExistingDirectory(owner, fromLatin1(title), fileNameToQString(start));
    if (chosen.isEmpty())
        return std::nullopt;
    return fileNameFromQString(chosen);
}

void QtPlatform::showHelpContents(QWidget* owner)
{
    kestrel::ui::showHelpContents(owner);
}

void QtPlatform::showHelpTopic(QWidget* owner, const std::string& keyword)
{
    kestrel::ui::showHelpTopic(owner, fromLatin1(keyword));
}

void QtPlatform::startProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList qtArguments;
    for (const std::string& argument : arguments)
        qtArguments.append(fileNameToQString(argument));
    // The process is started detached and its result is not checked; the program and each argument
    // are converted as file names.
    QProcess::startDetached(fileNameToQString(program), qtArguments);
}

} // namespace kestrel::ui
