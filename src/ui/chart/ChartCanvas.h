// The chart view's drawing surface: the chart of one created item, zoomed and
// panned in a scroll area, painting only the boxes in the exposed part. A
// click selects a box, a double-click or its +/- marker folds or unfolds the
// box's subtree, a drag pans, Ctrl+wheel zooms about the pointer.
#pragma once

#include "ui/chart/ChartGrid.h"

#include "chart/ChartLayout.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace kestrel {
class CreatedUnit;
class TemplateDatabase;
} // namespace kestrel

namespace kestrel::ui {

class ChartCanvas : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr double kMinScale = 0.0001;
    static constexpr double kMaxScale = 8.0;
    static constexpr double kZoomStep = 1.25;
    // The echelons below its root that a chart opens with; the organizations
    // further down start folded.
    static constexpr int kOpenDepth = 2;

    explicit ChartCanvas(const TemplateDatabase& database, QWidget* parent = nullptr);

    // Shows the chart of the item (nothing for null), kOpenDepth echelons
    // unfolded, zoomed to fit but not beyond 100 %.
    void setRoot(const CreatedUnit* root);
    const CreatedUnit* root() const { return root_; }
    // Lays the chart out anew from the document, keeping the zoom and the
    // part in view. While the view is hidden this waits until it is shown.
    void relayout();
    // Lets go of the laid-out boxes at once, before items they show may go;
    // relayout() brings them back.
    void dropLayout();

    // Highlights the item's box and scrolls it into view; null or an item
    // outside the chart highlights nothing.
    void setSelectedItem(const CreatedUnit* item);
    const CreatedUnit* selectedItem() const { return selectedItem_; }

    double scale() const { return scale_; }
    // Zooms about a point of the viewport (its centre by default).
    void setScale(double scale);
    void setScale(double scale, QPointF anchor);
    void zoomIn();
    void zoomOut();
    // The scale at which the whole chart fits the viewport.
    double fitScale() const;
    // Zooms to fit, first folding the deepest echelons shown while the fit
    // would leave the boxes' text unreadable.
    void zoomToFit();

    // Folding: the item's box stays, its subtree is left out.
    bool isFolded(const CreatedUnit& item) const { return folded_.count(&item) != 0; }
    void setFolded(const CreatedUnit& item, bool folded);
    void toggleFolded(const CreatedUnit& item);

    // The rules that give the boxes their arm-of-service symbols.
    void setSymbolRules(chart::SymbolRules rules);

    // Detail lines under platoon boxes, and the chart's direction.
    void setDetailLines(bool on);
    void setOrientation(chart::Orientation orientation);

    QSize sizeHint() const override { return {640, 360}; }

    const chart::ChartLayout& chartLayout() const { return layout_; }
    // The options the chart is laid out with, folds included.
    const chart::ChartOptions& options() const { return options_; }
    // The box of the item, -1 when the chart does not show it.
    std::int32_t boxOf(const CreatedUnit* item) const;
    // Where a box is in the viewport.
    QRectF viewportRect(std::int32_t box) const;
    // The box under a viewport point; -1 for none.
    std::int32_t boxAt(QPoint position) const;

signals:
    // The user clicked a box.
    void itemClicked(const kestrel::CreatedUnit* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void layOut();
    void updateScrollBars();
    // The offset of the chart's top-left corner in the viewport.
    QPointF origin() const;
    QPointF toViewport(chart::Point point) const;
    chart::Point toChart(QPointF position) const;
    // Keeps the item's box where it is in the viewport while the layout
    // changes under it.
    void keepInPlace(const CreatedUnit& item, QPointF wasAt);
    void ensureVisible(std::int32_t box);
    // The box whose fold marker is under the viewport point; -1 for none.
    std::int32_t foldMarkerAt(QPoint position) const;

    const CreatedUnit* root_ = nullptr;
    const CreatedUnit* selectedItem_ = nullptr;
    std::unordered_set<const CreatedUnit*> folded_;
    chart::SymbolRules symbolRules_;
    chart::ChartOptions options_;
    chart::ChartLayout layout_;
    ChartGrid grid_;
    // Per box: 1 when it has children to fold or unfold.
    std::vector<char> foldable_;
    std::int32_t selectedBox_ = -1;
    double scale_ = 1;
    // Waiting for the view to be shown: a layout, a fit.
    bool layoutPending_ = false;
    bool fitPending_ = false;
    QPoint pressAt_;
    QPoint pressScroll_;
    bool pressed_ = false;
    bool dragging_ = false;
};

} // namespace kestrel::ui
