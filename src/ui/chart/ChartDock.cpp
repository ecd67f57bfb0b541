/*
 * Builds the dock panel that shows the chart of the item chosen in the Created tree and keeps
 * chart and tree in step. The constructor makes the toolbar actions and wires them to the canvas.
 * It then listens to the tree's current index, to clicks in the chart and to the tree model's
 * signals. Before rows leave the model, rowsGoing makes the canvas let go of them at once; every
 * later change only restarts a single-shot timer, whose timeout lays the chart out through
 * flushRelayout. updateActions runs after each change of root to match the actions to it.
 */
#include "ui/chart/ChartDock.h"

#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/Navigation.h"
#include "ui/chart/ChartCanvas.h"

#include "model/CreatedOrg.h"
#include "model/CreatedUnit.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kestrel::ui {

namespace {

// True when `item` is `ancestor` or lies in its subtree.
bool isWithin(const CreatedUnit* item, const CreatedUnit* ancestor)
{
    // Walks the parent chain upward from `item`, so `item` itself counts and a null `item` gives
    // false.
    for (; item != nullptr; item = item->parent())
        if (item == ancestor)
            return true;
    return false;
}

} // namespace

// The canvas and toolbar have no parent here and come under the dock once the layout below takes
// them; the timer is owned by the dock.
ChartDock::ChartDock(const TemplateDatabase& database, CreatedTree& createdTree, Navigation& navigation,
                     QWidget* parent)
    : QDockWidget(QStringLiteral("Organization Chart"), parent),
      createdTree_(createdTree),
      navigation_(navigation),
      canvas_(new ChartCanvas(database)),
      toolBar_(new QToolBar),
      relayoutTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("ChartDock"));
    toggleViewAction()->setText(QStringLiteral("Organization &Chart"));
    toggleViewAction()->setStatusTip(QStringLiteral("Show or hide the chart of the selected organization"));

    // makeAction binds shortcuts to the dock and its children, so Zoom In, Zoom Out and Fit keys
    // act only while focus is inside this panel.
    zoomIn_ = makeAction(QStringLiteral("Zoom &In"), QStringLiteral("Enlarge the chart"), QKeySequence::ZoomIn);
    zoomOut_ = makeAction(QStringLiteral("Zoom &Out"), QStringLiteral("Shrink the chart"), QKeySequence::ZoomOut);
    fit_ = makeAction(QStringLiteral("&Fit"), QStringLiteral("Show the whole chart"),
                      QKeySequence(Qt::CTRL | Qt::Key_0));
    // An empty key sequence makes makeAction skip the shortcut entirely.
    parentChart_ = makeAction(QStringLiteral("&Up"), QStringLiteral("Show the chart of the organization above"), {});
    detailLines_ = makeAction(QStringLiteral("&Details"), QStringLiteral("Show the template and morale of platoons"),
                              {});
    detailLines_->setCheckable(true);
    horizontal_ = makeAction(QStringLiteral("&Horizontal"), QStringLiteral("Lay the chart out from left to right"), {});
    horizontal_->setCheckable(true);
    connect(zoomIn_, &QAction::triggered, canvas_, &ChartCanvas::zoomIn);
    connect(zoomOut_, &QAction::triggered, canvas_, &ChartCanvas::zoomOut);
    connect(fit_, &QAction::triggered, canvas_, &ChartCanvas::zoomToFit);
    connect(parentChart_, &QAction::triggered, this, &ChartDock::showParentChart);
    connect(detailLines_, &QAction::toggled, canvas_, &ChartCanvas::setDetailLines);
    // The toggled flag picks the orientation: checked gives LeftRight, unchecked gives TopDown.
    connect(horizontal_, &QAction::toggled, this, [this](bool on) {
        canvas_->setOrientation(on ? chart::Orientation::LeftRight : chart::Orientation::TopDown);
    });
    // The toolbar gets all six actions, but the context menu gets only four; Details and
    // Horizontal stay off it, and addContextActions appends further entries after a separator.
    for (QAction* action : {zoomIn_, zoomOut_, fit_, parentChart_, detailLines_, horizontal_})
        toolBar_->addAction(action);
    canvas_->addActions({zoomIn_, zoomOut_, fit_, parentChart_});
    // With this policy the canvas's own action list becomes its right-click menu.
    canvas_->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(canvas_, 1);
    setWidget(body);

    // Each change restarts the single-shot timer, so a burst of changes closer together than
    // kRelayoutDelayMs gives one layout.
    relayoutTimer_->setSingleShot(true);
    relayoutTimer_->setInterval(kRelayoutDelayMs);
    connect(relayoutTimer_, &QTimer::timeout, this, &ChartDock::flushRelayout);
    connect(canvas_, &ChartCanvas::itemClicked, this, &ChartDock::showClickedItem);
    connect(createdTree_.selectionModel(), &QItemSelectionModel::currentChanged, this, &ChartDock::showTreeSelection);

    // Items that go out of the document may be destroyed before the timer
    // fires, so a chart that shows them lets go of them at once.
    const CreatedTreeModel& model = createdTree_.treeModel();
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ChartDock::rowsGoing);
    // The canvas drops its root before the reset can destroy those items; modelReset then chooses
    // a chart again from the tree's current index.
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { canvas_->setRoot(nullptr); });
    connect(&model, &QAbstractItemModel::modelReset, this, &ChartDock::showTreeSelection);
    // These changes only schedule a layout; nothing here touches items that might be going.
    connect(&model, &QAbstractItemModel::rowsInserted, this, &ChartDock::documentChanged);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &ChartDock::documentChanged);
    connect(&model, &QAbstractItemModel::rowsMoved, this, &ChartDock::documentChanged);
    connect(&model, &QAbstractItemModel::dataChanged, this, &ChartDock::documentChanged);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &ChartDock::documentChanged);
    // Sets the actions' enabled state for whatever root the canvas has at this point.
    updateActions();
}

QAction* ChartDock::makeAction(const QString& text, const QString& tip, const QKeySequence& keys)
{
    auto* action = new QAction(text, this);
    action->setStatusTip(tip);
    action->setToolTip(tip);
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // This context keeps the shortcut from firing while focus is elsewhere in the window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // The action must be on the dock itself for a dock-scoped shortcut to be active.
    addAction(action);
    return action;
}

const CreatedUnit* ChartDock::chartRootOf(const CreatedUnit* selected)
{
    // Examples: an organization gives itself, a platoon under an organization gives that
    // organization, and a platoon with no parent gives itself.
    if (selected == nullptr || selected->isOrg() || selected->parent() == nullptr)
        return selected;
    return selected->parent();
}

void ChartDock::addContextActions(const QList<QAction*>& actions)
{
    // The separator keeps the added entries apart from the dock's zoom entries.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    canvas_->addAction(separator);
    canvas_->addActions(actions);
}

void ChartDock::showTreeSelection()
{
    const CreatedUnit* selected = createdTree_.createdItemAt(createdTree_.currentIndex());
    // A selection made by a click in the chart keeps the chart that is shown. For example, after
    // Up, clicking a platoon would otherwise jump back to the platoon's own organization.
    if (!selectingFromChart_) {
        const CreatedUnit* root = chartRootOf(selected);
        if (root != canvas_->root())
            canvas_->setRoot(root);
    }
    // The selection is marked even when the root was kept.
    canvas_->setSelectedItem(selected);
    updateActions();
}

void ChartDock::showClickedItem(const CreatedUnit* item)
{
    if (item == nullptr)
        return;
    // The flag is raised only for the duration of the call, so any currentChanged that the
    // navigation causes reaches showTreeSelection while it is set.
    selectingFromChart_ = true;
    navigation_.showCreatedItem(*item);
    selectingFromChart_ = false;
}

void ChartDock::showParentChart()
{
    const CreatedUnit* root = canvas_->root();
    if (root == nullptr || root->parent() == nullptr)
        return;
    // The selection is read before the root changes and given back afterwards, so it survives the
    // move up.
    const CreatedUnit* selected = canvas_->selectedItem();
    canvas_->setRoot(root->parent());
    canvas_->setSelectedItem(selected);
    updateActions();
}

void ChartDock::rowsGoing(const QModelIndex& parent, int first, int last)
{
    const CreatedTreeModel& model = createdTree_.treeModel();
    const CreatedUnit* root = canvas_->root();
    if (root == nullptr)
        return;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Rows that are not created items hold no unit and are skipped.
        if (!CreatedTreeModel::isCreatedItem(index))
            continue;
        const CreatedUnit* going = model.itemAt(index);
        // The root or one of its ancestors is going, so the chart is cleared at once. The loop
        // stops because nothing in the chart remains to check.
        if (isWithin(root, going)) {
            canvas_->setRoot(nullptr);
            updateActions();
            return;
        }
        // An item inside the chart is going: the layout that refers to it is dropped now, and the
        // rowsRemoved that follows schedules the new one.
        if (isWithin(going, root))
            canvas_->dropLayout();
    }
}

void ChartDock::documentChanged()
{
    // With no chart there is nothing to lay out, and the timer stays idle.
    if (canvas_->root() != nullptr)
        relayoutTimer_->start();
}

void ChartDock::flushRelayout()
{
    // Stopping the timer first keeps a direct call from being followed by a second, redundant
    // layout when the timer fires.
    relayoutTimer_->stop();
    canvas_->relayout();
    updateActions();
}

void ChartDock::updateActions()
{
    const CreatedUnit* root = canvas_->root();
    for (QAction* action : {zoomIn_, zoomOut_, fit_})
        action->setEnabled(root != nullptr);
    // This uses the same test as the guard in showParentChart.
    parentChart_->setEnabled(root != nullptr && root->parent() != nullptr);
}

} // namespace kestrel::ui
