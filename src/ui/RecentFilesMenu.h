// The File menu's list of recently used organization files, filled from the
// settings each time it opens.
#pragma once

#include <QMenu>

#include <string>

namespace kestrel::ui {

class EditorSettings;

class RecentFilesMenu : public QMenu {
    Q_OBJECT

public:
    RecentFilesMenu(EditorSettings& settings, QWidget* parent = nullptr);

    // Fills the menu anew: "&1 /path/file.org" and so on, the latest first,
    // or one disabled entry when the list is empty.
    void fill();

signals:
    void fileChosen(const std::string& fileName);

private:
    EditorSettings& settings_;
};

} // namespace kestrel::ui
