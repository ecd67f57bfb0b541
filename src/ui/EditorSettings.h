// What the editor remembers from one run to the next, in the user's settings
// under the maker's name: the window and its divider, the folder of each file
// dialog, the recently used files and the game folder.
#pragma once

#include <QByteArray>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSettings;

namespace kestrel::ui {

class EditorSettings {
public:
    static constexpr const char* kOrganization = "Brackwater";
    static constexpr const char* kApplication = "Kestrelmoor Organization Editor";
    static constexpr int kRecentFileCount = 8;

    // The file dialogs, each with a folder of its own.
    enum class FileDialog { Open, Append, SaveAs };

    EditorSettings();
    ~EditorSettings();
    EditorSettings(const EditorSettings&) = delete;
    EditorSettings& operator=(const EditorSettings&) = delete;

    // The game folder used last time; none before the first.
    std::optional<std::string> gameFolder() const;
    void setGameFolder(const std::string& folder);

    // The folder of the dialog's last file that was opened or saved; empty
    // before the first, and when it is no folder now.
    std::string lastFolder(FileDialog dialog) const;
    // Keeps the folder of a file opened or saved through the dialog for its
    // next opening; a folder of the system's (under /proc, /sys or /dev) is
    // never kept.
    void setLastFile(FileDialog dialog, const std::string& fileName);

    // The files last opened or saved, the latest first, as absolute paths.
    std::vector<std::string> recentFiles() const;
    // Puts the file first in the list (once), which keeps kRecentFileCount.
    void addRecentFile(const std::string& fileName);
    void removeRecentFile(const std::string& fileName);

    // The window's geometry and its bars' and docks' state, and the divider
    // between the trees, as Qt saves them; empty when none were saved.
    QByteArray windowGeometry() const;
    QByteArray windowState() const;
    QByteArray dividerState() const;
    void setWindow(const QByteArray& geometry, const QByteArray& state, const QByteArray& divider);

    // Whether the editor notices changed template files of its game folder
    // and offers to reload them; on until the user turns it off.
    bool watchTemplateFiles() const;
    void setWatchTemplateFiles(bool watch);

    // Writes what changed to the settings' file at once.
    void sync();

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace kestrel::ui
