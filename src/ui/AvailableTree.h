// The left tree of the main window: the templates that exist at the filter
// date, by nation and echelon. A nation is filled when it is first expanded;
// the "Internal Data Error" reports of filling appear as message boxes.
#pragma once

#include "templates/DomainCodes.h"

#include "ui/EditorTreeView.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrel {
class TemplateDatabase;
class UnitTemplate;
} // namespace kestrel

namespace kestrel::ui {

class AvailableTreeModel;
class Platform;

class AvailableTree : public EditorTreeView {
    Q_OBJECT

public:
    // Builds the root, the nations and their folders, the root expanded.
    AvailableTree(const TemplateDatabase& database, Platform& platform, QWidget* parent = nullptr);
    ~AvailableTree() override;

    AvailableTreeModel& treeModel() const { return *model_; }

    // Fills the nation's folders unless they hold items, showing the reports.
    void fillNation(NationId nation);
    // Empties every nation's folders and fills again, at the date, the
    // nations that are expanded now.
    void refresh(MonthYear date);

    // Runs `loadAnew`, which loads the database again, with the tree
    // rebuilt around it: the nations, folders and templates in folders
    // expanded before are expanded (and filled) again where they still
    // exist, the filter is set
    // again, and the template selected before stays selected where one of
    // its level and reference number is still listed.
    void reload(const std::function<void()>& loadAnew);

    // Shows only the templates of the date that match the text (see
    // AvailableTreeModel::setFilter), every nation and folder expanded. The
    // empty text brings back the whole tree as it was before the filter: the
    // same items expanded and the same selection, unless a template was
    // picked while filtering, which then stays selected in its folder.
    void setFilterText(const QString& text);
    bool filtering() const;
    // Gets the filter ready for the first keystroke (see prepareFilter of the
    // model); the filter box does it when it gets the focus.
    void prepareFilter() const;
    // Above this many matches the filter shows the folders closed: laying
    // out a hundred thousand rows would hold up every keystroke.
    static constexpr std::size_t kExpandedMatchLimit = 10000;

    // Selects the template in its folder (filling its nation and expanding
    // the nation and folder) and scrolls to it; false when the tree does not
    // list it at the date.
    bool selectTemplate(const UnitTemplate& t);

    // The template of the selected item, or null.
    const UnitTemplate* selectedTemplate() const;
    // An item is selected and it carries a template.
    bool hasAddableSelection() const { return selectedTemplate() != nullptr; }

signals:
    // The selection, or what the selected item carries, may have changed.
    void selectionStateChanged();

protected:
    // "*" expands the current item only: below a nation the fully expanded
    // tree may hold millions of items.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onExpandedOrCollapsed(const QModelIndex& index);
    // Expands every item of the filtered tree above the templates.
    void expandFilteredFolders();
    // The items of the whole tree that are expanded, parents first, and the
    // selected one: what clearing the filter brings back.
    void saveUnfilteredState();
    void restoreUnfilteredState();
    // Shows the whole tree again as it was before the filter.
    void leaveFilter();

    AvailableTreeModel* model_;
    Platform& platform_;
    std::vector<const void*> savedExpanded_;
    const void* savedSelection_ = nullptr;
    std::string lastFilter_;
};

} // namespace kestrel::ui
