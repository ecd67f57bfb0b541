// The Organization Chart panel: the chart of the organization selected in
// the Created tree (the selected item itself when it is an organization, else
// the organization that holds it), kept in step with the tree both ways and
// laid out anew shortly after each change of the document.
#pragma once

#include <QDockWidget>

class QAction;
class QTimer;
class QToolBar;

namespace kestrel {
class CreatedUnit;
class TemplateDatabase;
} // namespace kestrel

namespace kestrel::ui {

class ChartCanvas;
class CreatedTree;
class Navigation;

class ChartDock : public QDockWidget {
    Q_OBJECT

public:
    // How long after a change of the document the chart is laid out anew, so
    // that the steps of one change make one layout.
    static constexpr int kRelayoutDelayMs = 40;

    ChartDock(const TemplateDatabase& database, CreatedTree& createdTree, Navigation& navigation,
              QWidget* parent = nullptr);

    // The item whose chart goes with a selection: an organization's own, a
    // platoon's organization's, a top-level platoon's own; null for null.
    static const CreatedUnit* chartRootOf(const CreatedUnit* selected);

    ChartCanvas& canvas() const { return *canvas_; }
    QToolBar& toolBar() const { return *toolBar_; }

    QAction* zoomInAction() const { return zoomIn_; }
    QAction* zoomOutAction() const { return zoomOut_; }
    QAction* fitAction() const { return fit_; }
    QAction* parentChartAction() const { return parentChart_; }
    QAction* detailLinesAction() const { return detailLines_; }
    QAction* horizontalAction() const { return horizontal_; }

    // More entries for the chart's context menu (the chart exports).
    void addContextActions(const QList<QAction*>& actions);

    // Lays out a change of the document that is still waiting for the timer.
    void flushRelayout();

private:
    QAction* makeAction(const QString& text, const QString& tip, const QKeySequence& keys);
    void showTreeSelection();
    void showClickedItem(const CreatedUnit* item);
    void showParentChart();
    void documentChanged();
    void rowsGoing(const QModelIndex& parent, int first, int last);
    void updateActions();

    CreatedTree& createdTree_;
    Navigation& navigation_;
    ChartCanvas* canvas_;
    QToolBar* toolBar_;
    QTimer* relayoutTimer_;
    QAction* zoomIn_;
    QAction* zoomOut_;
    QAction* fit_;
    QAction* parentChart_;
    QAction* detailLines_;
    QAction* horizontal_;
    // A click in the chart selects in the tree without choosing a new chart.
    bool selectingFromChart_ = false;
};

} // namespace kestrel::ui
