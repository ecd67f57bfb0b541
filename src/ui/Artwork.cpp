/*
 * Makes the editor's icons from drawing functions rather than bitmaps. Each icon's engine scales a
 * drawing made for a design box into the size asked for, greys it when disabled, and keeps the
 * result in QPixmapCache under the icon's name, size and disabled state. paint goes through pixmap
 * at the device's pixel ratio, so both paths share that cache.
 */
#include "ui/Artwork.h"

#include "ui/artwork/Painters.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <functional>

namespace kestrel::ui {

namespace {

using Drawing = std::function<void(QPainter&)>;

// Paints a drawing made for a design box into any size: the drawing is
// scaled uniformly and centred, so every size and pixel density gets sharp
// lines instead of a stretched bitmap.
class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(QString name, QSizeF box, Drawing drawing)
        : name_(std::move(name)), box_(box), drawing_(std::move(drawing))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Rendering at rect size times the ratio keeps lines sharp on high-density screens; a
        // painter without a device counts as ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty())
            return QPixmap();
        const bool disabled = mode == QIcon::Disabled;
        // The icon state is not in the key, and modes other than Disabled share one image.
        const QString cacheKey = QStringLiteral("kestrel-art:%1:%2x%3:%4")
                                     .arg(name_)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(disabled ? 1 : 0);
        QPixmap cached;
        if (QPixmapCache::find(cacheKey, &cached))
            return cached;

        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // For the 18 x 12 tree box at 36 x 36 the scale is min(2, 3) = 2, and the drawing is
            // shifted down by (36 - 24) / 2 = 6 to centre it.
            const qreal scale = std::min(size.width() / box_.width(), size.height() / box_.height());
            painter.translate((size.width() - box_.width() * scale) / 2, (size.height() - box_.height() * scale) / 2);
            painter.scale(scale, scale);
            drawing_(painter);
        }
        if (disabled)
            greyOut(image);
        QPixmap result = QPixmap::fromImage(image);
        QPixmapCache::insert(cacheKey, result);
        return result;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        const QSize base = box_.toSize();
        // Designed for the box size and its double; other sizes are still painted on request.
        return {base, base * 2};
    }

    // The clone gets a copy of the drawing function and paints the same picture.
    QIconEngine* clone() const override { return new PaintedIconEngine(name_, box_, drawing_); }
    QString key() const override { return QStringLiteral("kestrel-painted"); }
    QString iconName() override { return name_; }

private:
    // Greys a disabled toolbar button's image the way disabled controls look.
    static void greyOut(QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = line[x];
                // Opaque white becomes alpha 102 and grey 102 with these factors.
                const int alpha = qAlpha(pixel) * 2 / 5;
                const int grey = qGray(pixel) * 2 / 5; // premultiplied with the new alpha
                line[x] = qRgba(grey, grey, grey, alpha);
            }
        }
    }

    QString name_;
    QSizeF box_;
    Drawing drawing_;
};

QIcon paintedIcon(QString name, QSizeF box, Drawing drawing)
{
    // QIcon takes ownership of the engine.
    return QIcon(new PaintedIconEngine(std::move(name), box, std::move(drawing)));
}

} // namespace

QIcon treeImage(int index)
{
    if (index < 0 || index >= kImageCount)
        return QIcon();
    // The roots show the army symbol, the highest echelon.
    const int echelonImage = index == 0 ? 8 : index;
    if (echelonImage <= 8) {
        return paintedIcon(QStringLiteral("tree-%1").arg(index), art::kTreeImageBox,
                           [level = echelonImage - 1](QPainter& p) { art::paintEchelonSymbol(p, level); });
    }
    return paintedIcon(QStringLiteral("tree-%1").arg(index), art::kTreeImageBox,
                       [nation = index - 9](QPainter& p) { art::paintNationInsignia(p, nation); });
}

QIcon toolbarImage(int position)
{
    // Outside 0..11 no engine is made.
    if (position < 0 || position >= 12)
        return QIcon();
    return paintedIcon(QStringLiteral("toolbar-%1").arg(position), art::kToolbarImageBox,
                       [position](QPainter& p) { art::paintToolbarImage(p, position); });
}

QIcon programIcon()
{
    return paintedIcon(QStringLiteral("program"), art::kProgramIconBox, [](QPainter& p) { art::paintProgramIcon(p); });
}

} // namespace kestrel::ui
