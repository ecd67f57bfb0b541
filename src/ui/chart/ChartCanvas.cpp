/*
 * Turns one created item into a zoomable, pannable chart. layOut() rebuilds layout_, grid_ and
 * foldable_ together from chart::layoutChart, which reads the fold state back through
 * options_.collapsed. origin(), toViewport() and toChart() map chart units to viewport pixels from
 * scale_, the scroll bar values and layout_.bounds; painting, hit tests and scrolling all go
 * through them. While the widget is hidden, layouts are dropped and layoutPending_ defers the work
 * to showEvent(); fitPending_ carries a requested fit into the next real layout.
 */
#include "ui/chart/ChartCanvas.h"

#include "ui/chart/ChartPainter.h"

#include "model/CreatedOrg.h"
#include "model/CreatedUnit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kestrel::ui {

namespace {

// Pixels that fitScale() leaves free on each side of the chart.
constexpr int kFitMargin = 8;
// The scale at which the box texts are drawn (ChartPainter draws boxes of
// fewer than 28 pixels' height as outlines): Fit folds echelons to stay at
// or above it.
constexpr double kLegibleScale = 0.3;

} // namespace

ChartCanvas::ChartCanvas(const TemplateDatabase& database, QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ChartCanvas"));
    options_.database = &database;
    // The layout asks the canvas whether each item is folded, so folded_ decides which subtrees
    // layoutChart leaves out.
    options_.collapsed = [this](const CreatedUnit& item) { return isFolded(item); };
    viewport()->setBackgroundRole(QPalette::Base);
    // paintEvent fills the exposed rectangle itself.
    viewport()->setAutoFillBackground(false);
    // Without tracking, move events come only while a button is held, which is all the drag code
    // needs.
    viewport()->setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void ChartCanvas::setRoot(const CreatedUnit* root)
{
    root_ = root;
    // Folds belong to the previous tree and are rebuilt below.
    folded_.clear();
    // The organizations kOpenDepth echelons below the root start folded.
    std::vector<std::pair<const CreatedUnit*, int>> open;
    if (root != nullptr)
        open.emplace_back(root, 0);
    while (!open.empty()) {
        const auto [item, depth] = open.back();
        open.pop_back();
        const CreatedOrg* org = orgOf(*item);
        // Leaves and items that are not organizations are never folded.
        if (org == nullptr || org->children().empty())
            continue;
        // With kOpenDepth 2, the root (0) and its children (1) stay open, and each organization at
        // depth 2 is folded; its subtree is not walked further.
        if (depth == kOpenDepth) {
            folded_.insert(item);
            continue;
        }
        for (const auto& child : org->children())
            open.emplace_back(&*child, depth + 1);
    }
    // The fit happens in layOut(), possibly later in showEvent() if the view is hidden now.
    fitPending_ = true;
    relayout();
}

void ChartCanvas::relayout()
{
    if (!isVisible()) {
        // Dropping at once means no stale boxes outlive the items they point to while the layout
        // waits.
        dropLayout();
        layoutPending_ = true;
        return;
    }
    layOut();
}

void ChartCanvas::dropLayout()
{
    layout_ = {};
    grid_ = {};
    foldable_.clear();
    // Box indexes mean nothing without a layout; layOut() finds the selection again from
    // selectedItem_.
    selectedBox_ = -1;
    layoutPending_ = true;
    viewport()->update();
}

void ChartCanvas::layOut()
{
    layoutPending_ = false;
    // The middle of the view stays where it was.
    const chart::Point middle = toChart(QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
    const bool hadLayout = !layout_.boxes.empty();
    layout_ = root_ == nullptr ? chart::ChartLayout{} : chart::layoutChart(*root_, options_);
    grid_ = ChartGrid(layout_);
    // A box is foldable when the new layout shows a child of it (it appears as some box's parent)
    // or hides its children.
    foldable_.assign(layout_.boxes.size(), 0);
    for (std::size_t i = 0; i < layout_.boxes.size(); ++i) {
        const chart::ChartBox& box = layout_.boxes[i];
        if (box.parent >= 0)
            foldable_[static_cast<std::size_t>(box.parent)] = 1;
        if (box.hiddenChildren)
            foldable_[i] = 1;
    }
    // Box indexes change with every layout, so the selection is looked up again by item.
    selectedBox_ = boxOf(selectedItem_);
    if (fitPending_) {
        fitPending_ = false;
        // A fit never enlarges beyond 100 %.
        scale_ = std::min(1.0, fitScale());
        updateScrollBars();
        ensureVisible(selectedBox_);
    } else {
        updateScrollBars();
        if (hadLayout) {
            // Where the old middle point lands now; scrolling by its offset from the view centre
            // puts it back in the middle.
            const QPointF now = toViewport(middle);
            horizontalScrollBar()->setValue(horizontalScrollBar()->value()
                                            + static_cast<int>(std::lround(now.x() - viewport()->width() / 2.0)));
            verticalScrollBar()->setValue(verticalScrollBar()->value()
                                          + static_cast<int>(std::lround(now.y() - viewport()->height() / 2.0)));
        }
    }
    viewport()->update();
}

void ChartCanvas::updateScrollBars()
{
    const QSize view = viewport()->size();
    // Scroll bars count in int; a chart beyond that much is not scrolled to its very end.
    const auto pixels = [](double length) { return static_cast<int>(std::min(std::ceil(length), 1e9)); };
    const int width = pixels(layout_.bounds.width * scale_);
    const int height = pixels(layout_.bounds.height * scale_);
    // The range is zero when the scaled chart is narrower than the view.
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

// A chart smaller than the view is centred in it.
QPointF ChartCanvas::origin() const
{
    const double width = layout_.bounds.width * scale_;
    const double height = layout_.bounds.height * scale_;
    const QSize view = viewport()->size();
    // For example a view 800 wide and a chart 600 wide at this scale give x = 100, whatever the
    // scroll bar says.
    const double x = width < view.width() ? (view.width() - width) / 2 : -horizontalScrollBar()->value();
    const double y = height < view.height() ? (view.height() - height) / 2 : -verticalScrollBar()->value();
    return {x, y};
}

QPointF ChartCanvas::toViewport(chart::Point point) const
{
    const QPointF o = origin();
    // Inverse of toChart(): the chart's bounds corner maps to origin(), and each chart unit
    // becomes scale_ pixels.
    return {o.x() + (point.x - layout_.bounds.x) * scale_, o.y() + (point.y - layout_.bounds.y) * scale_};
}

chart::Point ChartCanvas::toChart(QPointF position) const
{
    const QPointF o = origin();
    return {layout_.bounds.x + (position.x() - o.x()) / scale_, layout_.bounds.y + (position.y() - o.y()) / scale_};
}

void ChartCanvas::setSelectedItem(const CreatedUnit* item)
{
    selectedItem_ = item;
    selectedBox_ = boxOf(item);
    ensureVisible(selectedBox_);
    viewport()->update();
}

std::int32_t ChartCanvas::boxOf(const CreatedUnit* item) const
{
    if (item == nullptr)
        return -1;
    // Linear search over all boxes.
    for (std::size_t i = 0; i < layout_.boxes.size(); ++i)
        if (layout_.boxes[i].item == item)
            return static_cast<std::int32_t>(i);
    return -1;
}

QRectF ChartCanvas::viewportRect(std::int32_t box) const
{
    // An invalid box gives an empty rectangle at the viewport's corner.
    if (box < 0 || static_cast<std::size_t>(box) >= layout_.boxes.size())
        return {};
    const chart::Rect& frame = layout_.boxes[static_cast<std::size_t>(box)].frame;
    return {toViewport({frame.x, frame.y}), QSizeF(frame.width * scale_, frame.height * scale_)};
}

std::int32_t ChartCanvas::boxAt(QPoint position) const
{
    return grid_.boxAt(toChart(QPointF(position)));
}

void ChartCanvas::ensureVisible(std::int32_t box)
{
    if (box < 0)
        return;
    const QRectF rect = viewportRect(box);
    const QRectF view(QPointF(0, 0), QSizeF(viewport()->size()));
    // A box already wholly in view does not move.
    if (view.contains(rect))
        return;
    // Centred when it was out of view.
    const QPointF shift = rect.center() - view.center();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(std::lround(shift.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::lround(shift.y())));
}

void ChartCanvas::setScale(double scale)
{
    setScale(scale, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void ChartCanvas::setScale(double scale, QPointF anchor)
{
    // Read before the scale changes, while it still refers to the old mapping.
    const chart::Point fixed = toChart(anchor);
    scale_ = std::clamp(scale, kMinScale, kMaxScale);
    updateScrollBars();
    // The chart point under the anchor stays under it.
    const double x = (fixed.x - layout_.bounds.x) * scale_ - anchor.x();
    const double y = (fixed.y - layout_.bounds.y) * scale_ - anchor.y();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(x)));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(y)));
    viewport()->update();
}

void ChartCanvas::zoomIn()
{
    setScale(scale_ * kZoomStep);
}

void ChartCanvas::zoomOut()
{
    setScale(scale_ / kZoomStep);
}

double ChartCanvas::fitScale() const
{
    // No chart to fit leaves the scale at 100 %.
    if (layout_.boxes.empty() || layout_.bounds.width <= 0 || layout_.bounds.height <= 0)
        return 1;
    // max(1, …) keeps the divisors positive in a tiny viewport.
    const double width = std::max(1, viewport()->width() - 2 * kFitMargin);
    const double height = std::max(1, viewport()->height() - 2 * kFitMargin);
    // The smaller ratio makes both width and height fit.
    return std::clamp(std::min(width / layout_.bounds.width, height / layout_.bounds.height), kMinScale, kMaxScale);
}

void ChartCanvas::zoomToFit()
{
    // While the whole chart would be too small to read, the deepest echelon
    // that shows children folds them, down to the root's own children.
    while (isVisible() && !layout_.boxes.empty() && fitScale() < kLegibleScale) {
        std::int32_t deepest = 0;
        for (const chart::ChartBox& box : layout_.boxes)
            deepest = std::max(deepest, box.depth);
        const std::int32_t foldDepth = deepest - 1;
        // foldDepth 0 would be the root, which is never folded.
        if (foldDepth < 1)
            break;
        for (std::size_t i = 0; i < layout_.boxes.size(); ++i) {
            const chart::ChartBox& box = layout_.boxes[i];
            if (box.depth == foldDepth && foldable_[i] != 0 && !box.hiddenChildren)
                folded_.insert(box.item);
        }
        layOut();
    }
    // Unlike setRoot(), this fit is not capped at 100 %.
    setScale(fitScale());
}

void ChartCanvas::setFolded(const CreatedUnit& item, bool folded)
{
    // An unchanged fold needs no new layout.
    if (folded == isFolded(item))
        return;
    const std::int32_t box = boxOf(&item);
    // Recorded before the layout changes; keepInPlace() compares the box's new corner with it.
    const QPointF wasAt = viewportRect(box).topLeft();
    if (folded)
        folded_.insert(&item);
    else
        folded_.erase(&item);
    // Hidden: the layout waits for showEvent() and there is nothing on screen to keep in place.
    if (!isVisible()) {
        relayout();
        return;
    }
    layOut();
    if (box >= 0)
        keepInPlace(item, wasAt);
}

void ChartCanvas::setSymbolRules(chart::SymbolRules rules)
{
    symbolRules_ = std::move(rules);
    // options_ points into the member copy, so the rules live as long as the canvas.
    options_.symbolRules = &symbolRules_;
    relayout();
}

void ChartCanvas::toggleFolded(const CreatedUnit& item)
{
    setFolded(item, !isFolded(item));
}

void ChartCanvas::keepInPlace(const CreatedUnit& item, QPointF wasAt)
{
    const QPointF now = viewportRect(boxOf(&item)).topLeft();
    // Scrolling by the box's shift moves it back to its old viewport position.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value()
                                    + static_cast<int>(std::lround(now.x() - wasAt.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::lround(now.y() - wasAt.y())));
}

void ChartCanvas::setDetailLines(bool on)
{
    options_.detailLines = on;
    relayout();
}

void ChartCanvas::setOrientation(chart::Orientation orientation)
{
    options_.orientation = orientation;
    // A new direction changes the chart's shape, so it is fitted again.
    fitPending_ = true;
    relayout();
}

void ChartCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (root_ == nullptr || layout_.boxes.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         root_ == nullptr ? tr("Select an organization in the Created tree to see its chart.")
                                          : QString());
        return;
    }
    const chart::Point topLeft = toChart(QPointF(event->rect().topLeft()));
    // QRect's bottomRight is inclusive; adding one pixel covers the last row and column of the
    // exposed area.
    const chart::Point bottomRight = toChart(QPointF(event->rect().bottomRight()) + QPointF(1, 1));
    const chart::Rect area{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const QPointF o = origin();
    // Applied in this order, the painter's mapping matches toViewport().
    painter.translate(o);
    painter.scale(scale_, scale_);
    painter.translate(-layout_.bounds.x, -layout_.bounds.y);
    ChartPainter chartPainter(layout_, options_);
    chartPainter.setSelectedBox(selectedBox_);
    chartPainter.setFoldMarkers(&foldable_);
    // The device pixel ratio gives ChartPainter the scale in physical pixels, not logical ones.
    chartPainter.paint(painter, area, scale_ * viewport()->devicePixelRatioF(), &grid_);
}

void ChartCanvas::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport size.
    updateScrollBars();
}

void ChartCanvas::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Does the layout that relayout() or setFolded() put off while the widget was hidden.
    if (layoutPending_)
        layOut();
}

void ChartCanvas::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // Repaints everything instead of scrolling pixels, because origin() reads the scroll bars at
    // paint time.
    viewport()->update();
}

void ChartCanvas::wheelEvent(QWheelEvent* event)
{
    if ((event->modifiers() & Qt::ControlModifier) == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // One wheel notch is 120, giving a factor of 1.25; finer wheels give fractional steps, and pow
    // keeps repeated steps consistent.
    const double steps = event->angleDelta().y() / 120.0;
    // A purely horizontal wheel gives 0 steps and does not zoom.
    if (steps != 0)
        setScale(scale_ * std::pow(kZoomStep, steps), event->position());
    event->accept();
}

void ChartCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    dragging_ = false;
    pressAt_ = event->position().toPoint();
    // Dragging pans relative to these values, not from event to event.
    pressScroll_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    const QPoint moved = event->position().toPoint() - pressAt_;
    // Movements shorter than the platform drag distance still count as a click on release.
    if (!dragging_ && moved.manhattanLength() < QApplication::startDragDistance())
        return;
    if (!dragging_)
        viewport()->setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
    horizontalScrollBar()->setValue(pressScroll_.x() - moved.x());
    verticalScrollBar()->setValue(pressScroll_.y() - moved.y());
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // pressed_ is not set by a double-click, so the release that follows one is ignored here.
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        viewport()->unsetCursor();
        return;
    }
    const QPoint at = event->position().toPoint();
    // Markers are tested before boxes, so a click on a marker that overlaps a box folds it instead
    // of selecting it.
    if (const std::int32_t marked = foldMarkerAt(at); marked >= 0) {
        toggleFolded(*layout_.boxes[static_cast<std::size_t>(marked)].item);
        return;
    }
    const std::int32_t box = boxAt(at);
    if (box >= 0) {
        setSelectedItem(layout_.boxes[static_cast<std::size_t>(box)].item);
        emit itemClicked(selectedItem_);
    }
}

void ChartCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    const std::int32_t box = boxAt(event->position().toPoint());
    // The first click of the pair has already selected the box on its release.
    if (event->button() == Qt::LeftButton && box >= 0 && foldable_[static_cast<std::size_t>(box)] != 0)
        toggleFolded(*layout_.boxes[static_cast<std::size_t>(box)].item);
}

// The marker reaches out of its box, over the line to the children.
std::int32_t ChartCanvas::foldMarkerAt(QPoint position) const
{
    const chart::Point at = toChart(QPointF(position));
    std::vector<std::int32_t> near;
    // A 40-unit window around the point finds boxes whose markers stick out of them by up to 20
    // units.
    grid_.boxesIn({at.x - 20, at.y - 20, 40, 40}, near);
    for (const std::int32_t box : near) {
        if (foldable_[static_cast<std::size_t>(box)] == 0)
            continue;
        const chart::Rect marker = ChartPainter::foldMarker(layout_.boxes[static_cast<std::size_t>(box)],
                                                            options_.orientation);
        // Edges count as inside the marker.
        if (at.x >= marker.x && at.x <= marker.right() && at.y >= marker.y && at.y <= marker.bottom())
            return box;
    }
    return -1;
}

bool ChartCanvas::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Qt delivers ToolTip events as QHelpEvent.
        auto* help = static_cast<QHelpEvent*>(event);
        const std::int32_t box = boxAt(help->pos());
        if (box >= 0) {
            // The full name is built again for each tooltip, not kept with the layout.
            const chart::BoxDrawing drawing = chart::drawBox(layout_.boxes[static_cast<std::size_t>(box)], options_);
            QToolTip::showText(help->globalPos(), QString::fromLatin1(drawing.fullName.data(),
                                                                      static_cast<qsizetype>(drawing.fullName.size())));
        } else {
            QToolTip::hideText();
        }
        // Returning true even with no box keeps the scroll area from handling the tooltip itself.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace kestrel::ui
