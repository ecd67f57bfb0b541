/*
 * Keeps the editor's remembered values in a QSettings store made under the class's organization
 * and application names, one key per value. Paths are stored as cleaned absolute paths and are
 * converted back through fileNameFromQString, so entries in the recent list compare like with
 * like. Folders for the file dialogs must pass the dialogFolder test both when stored and when
 * read, so a folder that has vanished since is returned as empty. Writes reach the disk when
 * QSettings flushes or when sync is called.
 */
#include "ui/EditorSettings.h"

#include "ui/dialogs/Latin1.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace kestrel::ui {

namespace {

// Keys in the settings store; the slash puts the window's values and the dialog folders each in a
// section of their own.
const QString kGameFolderKey = QStringLiteral("gameFolder");
const QString kRecentFilesKey = QStringLiteral("recentFiles");
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kStateKey = QStringLiteral("window/state");
const QString kDividerKey = QStringLiteral("window/divider");
const QString kWatchKey = QStringLiteral("watchTemplateFiles");

// Each dialog keeps its folder under its own key; the return after the switch covers a value
// outside the enumeration by sharing Open's key.
QString folderKey(EditorSettings::FileDialog dialog)
{
    switch (dialog) {
    case EditorSettings::FileDialog::Open: return QStringLiteral("folders/open");
    case EditorSettings::FileDialog::Append: return QStringLiteral("folders/append");
    case EditorSettings::FileDialog::SaveAs: return QStringLiteral("folders/saveAs");
    }
    return QStringLiteral("folders/open");
}

// Makes a relative name absolute against the current folder and removes "." and ".." parts and
// doubled slashes, so "saves/../a.oob" and "a.oob" give one stored path.
QString absolute(const std::string& fileName)
{
    return QDir::cleanPath(QFileInfo(fileNameToQString(fileName)).absoluteFilePath());
}

// A folder that a file dialog may start in: one that exists, and none of
// the system's own (under /proc, /sys and /dev, where listing a folder may
// block on a file such as /proc/kmsg).
bool dialogFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    const QString real = info.canonicalFilePath();
    for (const QString& system : {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev")}) {
        if (real == system || real.startsWith(system + QLatin1Char('/')))
            return false;
    }
    return true;
}

} // namespace

EditorSettings::EditorSettings()
    : settings_(std::make_unique<QSettings>(QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication)))
{
}

EditorSettings::~EditorSettings() = default;

std::optional<std::string> EditorSettings::gameFolder() const
{
    // An absent key reads as an empty string, which is taken to mean no game folder.
    const QString folder = settings_->value(kGameFolderKey).toString();
    if (folder.isEmpty())
        return std::nullopt;
    return fileNameFromQString(folder);
}

void EditorSettings::setGameFolder(const std::string& folder)
{
    settings_->setValue(kGameFolderKey, absolute(folder));
}

bool EditorSettings::watchTemplateFiles() const
{
    // The default of true holds until the user first turns the setting off.
    return settings_->value(kWatchKey, true).toBool();
}

void EditorSettings::setWatchTemplateFiles(bool watch)
{
    settings_->setValue(kWatchKey, watch);
}

std::string EditorSettings::lastFolder(FileDialog dialog) const
{
    const QString folder = settings_->value(folderKey(dialog)).toString();
    // A stored folder is checked again on reading, since it may have been removed or become
    // unusable since it was kept.
    return dialogFolder(folder) ? fileNameFromQString(folder) : std::string();
}

void EditorSettings::setLastFile(FileDialog dialog, const std::string& fileName)
{
    // path() drops the file's name, so "/games/x/a.oob" keeps "/games/x"; a folder that fails the
    // test leaves the earlier value in place.
    const QString folder = QFileInfo(absolute(fileName)).path();
    if (dialogFolder(folder))
        settings_->setValue(folderKey(dialog), folder);
}

std::vector<std::string> EditorSettings::recentFiles() const
{
    std::vector<std::string> files;
    // Empty entries are skipped, so a blank or hand-edited list never yields an empty path.
    for (const QString& file : settings_->value(kRecentFilesKey).toStringList()) {
        if (!file.isEmpty())
            files.push_back(fileNameFromQString(file));
    }
    return files;
}

void EditorSettings::addRecentFile(const std::string& fileName)
{
    const QString file = absolute(fileName);
    QStringList files = settings_->value(kRecentFilesKey).toStringList();
    // Removing before prepending keeps each file once: with [a, b, c], adding b gives [b, a, c];
    // with eight files, adding a ninth new one drops the oldest from the end.
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    settings_->setValue(kRecentFilesKey, files);
}

void EditorSettings::removeRecentFile(const std::string& fileName)
{
    QStringList files = settings_->value(kRecentFilesKey).toStringList();
    // The name is made absolute the same way as in addRecentFile; otherwise a relative name would
    // never match a stored entry.
    files.removeAll(absolute(fileName));
    settings_->setValue(kRecentFilesKey, files);
}

QByteArray EditorSettings::windowGeometry() const
{
    return settings_->value(kGeometryKey).toByteArray();
}

QByteArray EditorSettings::windowState() const
{
    return settings_->value(kStateKey).toByteArray();
}

QByteArray EditorSettings::dividerState() const
{
    return settings_->value(kDividerKey).toByteArray();
}

void EditorSettings::setWindow(const QByteArray& geometry, const QByteArray& state, const QByteArray& divider)
{
    settings_->setValue(kGeometryKey, geometry);
    settings_->setValue(kStateKey, state);
    settings_->setValue(kDividerKey, divider);
}

void EditorSettings::sync()
{
    settings_->sync();
}

} // namespace kestrel::ui
