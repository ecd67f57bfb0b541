/*
 * Shows the templates available at a date as a tree over an AvailableTreeModel, filling each
 * nation only when it is expanded. refresh and reload rebuild the model while carrying over the
 * expanded items, the selection and the filter; each takes the filter off first and sets it again
 * last. While a filter is active, savedExpanded_ and savedSelection_ hold model keys of the
 * unfiltered tree; setFilterText saves them when filtering starts and restoreUnfilteredState
 * applies and clears them when it ends. lastFilter_ holds the current filter text in Latin-1 and
 * is cleared by leaveFilter.
 */
#include "ui/AvailableTree.h"

#include "ui/AvailableTreeModel.h"
#include "ui/Platform.h"
#include "ui/TreeLook.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Latin1.h"

#include "builder/AvailableCatalog.h"
#include "templates/TemplateDatabase.h"
#include "templates/UnitTemplate.h"

#include <QKeyEvent>

#include <optional>
#include <utility>
#include <vector>

namespace kestrel::ui {

// Rows removed from the model count as a selection change too, since the selected row may be among
// them.
AvailableTree::AvailableTree(const TemplateDatabase& database, Platform& platform, QWidget* parent)
    : EditorTreeView(parent), model_(new AvailableTreeModel(database, this)), platform_(platform)
{
    setObjectName(QStringLiteral("AvailableTree"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A template dragged onto the Created tree is added there.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setModel(model_);
    TreeLook::apply(*this);
    expand(model_->rootIndex());
    connect(this, &QTreeView::expanded, this, &AvailableTree::onExpandedOrCollapsed);
    connect(this, &QTreeView::collapsed, this, &AvailableTree::onExpandedOrCollapsed);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &AvailableTree::selectionStateChanged);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &AvailableTree::selectionStateChanged);
}

AvailableTree::~AvailableTree() = default;

void AvailableTree::onExpandedOrCollapsed(const QModelIndex& index)
{
    // Items that are not nations yield nothing; collapsing a nation also asks for filling, which
    // fillNation skips when its folders already hold items.
    if (const auto nation = model_->nationAt(index))
        fillNation(*nation);
}

void AvailableTree::fillNation(NationId nation)
{
    // Each report gets its own message box, one after another.
    for (const std::string& report : model_->fillNation(nation))
        platform_.messageBox(window(), report, "Internal Data Error", MessageButtons::Ok, MessageIcon::None);
}

void AvailableTree::refresh(MonthYear date)
{
    WaitCursor wait;
    // A template selected in its folder stays selected where the new date
    // lists it.
    const UnitTemplate* picked = selectedTemplate();
    // The template is kept only when the selected item is its own row in its folder, not some
    // other row that carries it.
    if (picked != nullptr && model_->templateIndex(*picked) != selectionModel()->selectedIndexes().value(0))
        picked = nullptr;
    // The filter is taken off while the whole tree changes, and set again
    // at the new date.
    const std::string filter = model_->filtering() ? lastFilter_ : std::string();
    if (!filter.empty())
        leaveFilter();

    const QModelIndex root = model_->rootIndex();
    std::vector<std::pair<NationId, bool>> nations;
    for (int row = 0; row < model_->rowCount(root); ++row) {
        const QModelIndex nationIndex = model_->index(row, 0, root);
        // Every row under the root is a nation, so nationAt yields a value here.
        nations.emplace_back(*model_->nationAt(nationIndex), isExpanded(nationIndex));
    }
    // No item of the old date may outlive the change of date.
    for (const auto& [nation, expanded] : nations)
        model_->emptyNation(nation);
    model_->setDate(date);
    for (const auto& [nation, expanded] : nations) {
        if (expanded)
            fillNation(nation);
    }
    // Only a nation that was expanded is filled again, so a selection in a collapsed nation is
    // dropped rather than opening it.
    if (picked != nullptr && model_->nationFilled(picked->nation()))
        selectTemplate(*picked);
    if (!filter.empty()) {
        // lastFilter_ is empty after leaveFilter, so this call is not skipped and saves the
        // refreshed tree as the unfiltered state.
        setFilterText(fromLatin1(filter));
        if (picked != nullptr)
            selectTemplate(*picked);
    }
    viewport()->update();
    emit selectionStateChanged();
}

void AvailableTree::reload(const std::function<void()>& loadAnew)
{
    WaitCursor wait;
    // What the old templates showed, by value: their pointers go with them.
    std::optional<std::pair<UnitLevel, std::uint32_t>> picked;
    // Pointers die with the old database, so the template is remembered by level and reference
    // number.
    if (const UnitTemplate* t = selectedTemplate())
        picked.emplace(t->level, t->referenceNumber);
    const std::string filter = model_->filtering() ? lastFilter_ : std::string();
    if (!filter.empty())
        leaveFilter();
    // The nations, folders and templates in folders that are expanded; the
    // rows below a template open again only as far as the user opens them.
    struct Expanded {
        NationId nation;
        std::vector<int> folders;
        std::vector<std::pair<UnitLevel, std::uint32_t>> templates;
    };
    std::vector<Expanded> expanded;
    const QModelIndex oldRoot = model_->rootIndex();
    for (int row = 0; row < model_->rowCount(oldRoot); ++row) {
        const QModelIndex nationIndex = model_->index(row, 0, oldRoot);
        if (!isExpanded(nationIndex))
            continue;
        Expanded& nation = expanded.emplace_back(Expanded{*model_->nationAt(nationIndex), {}, {}});
        for (int folder = 0; folder < model_->rowCount(nationIndex); ++folder) {
            const QModelIndex folderIndex = model_->index(folder, 0, nationIndex);
            if (!isExpanded(folderIndex))
                continue;
            nation.folders.push_back(folder);
            for (int item = 0; item < model_->rowCount(folderIndex); ++item) {
                const QModelIndex templateIndex = model_->index(item, 0, folderIndex);
                if (const UnitTemplate* t = model_->templateAt(templateIndex);
                    t != nullptr && isExpanded(templateIndex))
                    nation.templates.emplace_back(t->level, t->referenceNumber);
            }
        }
    }
    // Saved keys belong to items that the reload replaces.
    savedExpanded_.clear();
    savedSelection_ = nullptr;

    model_->reload(loadAnew);

    const TemplateDatabase& database = model_->catalog().database();
    expand(model_->rootIndex());
    for (const Expanded& nation : expanded) {
        const QModelIndex nationIndex = model_->nationIndex(nation.nation);
        if (!nationIndex.isValid())
            continue;
        expand(nationIndex);
        for (const int folder : nation.folders)
            expand(model_->index(folder, 0, nationIndex));
        for (const auto& [level, reference] : nation.templates) {
            // Templates that no longer exist are skipped, since find returns null for them.
            if (const UnitTemplate* t = database.find(level, reference))
                expand(model_->templateIndex(*t));
        }
    }
    const UnitTemplate* again = picked ? database.find(picked->first, picked->second) : nullptr;
    if (again != nullptr)
        selectTemplate(*again);
    if (!filter.empty()) {
        setFilterText(fromLatin1(filter));
        if (again != nullptr)
            selectTemplate(*again);
    }
    emit selectionStateChanged();
}

void AvailableTree::leaveFilter()
{
    lastFilter_.clear();
    model_->setFilter({});
    restoreUnfilteredState();
}

bool AvailableTree::filtering() const
{
    return model_->filtering();
}

void AvailableTree::prepareFilter() const
{
    WaitCursor wait;
    model_->prepareFilter();
}

void AvailableTree::setFilterText(const QString& text)
{
    const std::string latin1 = toLatin1(text);
    // Nothing changes for empty text while not filtering, or for the same text while filtering.
    if (latin1 == lastFilter_ && (latin1.empty() || model_->filtering()))
        return;
    lastFilter_ = latin1;
    const UnitTemplate* selected = selectedTemplate();
    const bool wasFiltering = model_->filtering();
    // The unfiltered state is saved only on entering the filter, so keystrokes while filtering
    // keep the first saving.
    if (!wasFiltering && !latin1.empty())
        saveUnfilteredState();
    {
        WaitCursor wait;
        model_->setFilter(latin1);
    }
    if (!latin1.empty()) {
        expandFilteredFolders();
        // The template picked among the matches stays picked while it matches.
        if (wasFiltering && selected != nullptr) {
            const QModelIndex index = model_->templateIndex(*selected);
            if (index.isValid())
                setCurrentIndex(index);
        }
        emit selectionStateChanged();
        return;
    }
    // Empty text ends the filter: the saved expansions and selection come back.
    restoreUnfilteredState();
    if (wasFiltering && selected != nullptr)
        selectTemplate(*selected);
    emit selectionStateChanged();
}

// Right after the model's reset the view lays out nothing until it is next
// shown, so these expansions cost only their number.
void AvailableTree::expandFilteredFolders()
{
    const QModelIndex root = model_->rootIndex();
    expand(root);
    for (int n = 0; n < model_->rowCount(root); ++n) {
        const QModelIndex nation = model_->index(n, 0, root);
        expand(nation);
        // filterMatchCount covers the whole tree, so at 12000 matches every nation is expanded but
        // all folders stay closed.
        if (model_->filterMatchCount() > kExpandedMatchLimit)
            continue;
        for (int f = 0; f < model_->rowCount(nation); ++f)
            expand(model_->index(f, 0, nation));
    }
}

void AvailableTree::saveUnfilteredState()
{
    savedExpanded_.clear();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Keys are saved instead of QModelIndex values, which the filter's model reset invalidates;
    // indexAt maps them back afterwards.
    savedSelection_ = selected.isEmpty() ? nullptr : model_->keyAt(selected.constFirst());
    // Only expanded items are entered, whose children exist already: saving
    // makes no rows.
    std::vector<QModelIndex> stack{model_->rootIndex()};
    while (!stack.empty()) {
        const QModelIndex index = stack.back();
        stack.pop_back();
        if (!isExpanded(index))
            continue;
        savedExpanded_.push_back(model_->keyAt(index));
        // Rows are pushed in reverse, so they pop in order, parents before their children.
        for (int row = model_->rowCount(index) - 1; row >= 0; --row)
            stack.push_back(model_->index(row, 0, index));
    }
}

void AvailableTree::restoreUnfilteredState()
{
    // Parents come first in the list, so each item's parent is expanded before it.
    for (const void* key : savedExpanded_)
        expand(model_->indexAt(key));
    if (savedSelection_ != nullptr) {
        const QModelIndex index = model_->indexAt(savedSelection_);
        setCurrentIndex(index);
        scrollTo(index);
    }
    savedExpanded_.clear();
    savedSelection_ = nullptr;
}

bool AvailableTree::selectTemplate(const UnitTemplate& t)
{
    // While filtering, the nations are shown already and the template is looked up among the
    // matches.
    if (!model_->filtering()) {
        const QModelIndex nation = model_->nationIndex(t.nation());
        if (!nation.isValid())
            return false;
        // Expanding fills the nation, with its reports, as a click does.
        expand(nation);
        fillNation(t.nation());
    }
    const QModelIndex index = model_->templateIndex(t);
    if (!index.isValid())
        return false;
    // Expands its folder and then its nation.
    expand(index.parent());
    expand(index.parent().parent());
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

const UnitTemplate* AvailableTree::selectedTemplate() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Only the first selected index is read; a row without a template yields null.
    return selected.isEmpty() ? nullptr : model_->templateAt(selected.constFirst());
}

void AvailableTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Asterisk) {
        // Replaces QTreeView's handling of "*", which expands every descendant.
        expand(currentIndex());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

} // namespace kestrel::ui
