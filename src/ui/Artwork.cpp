// Stand-in pictures: plain coloured squares until the drawn artwork exists.
#include "Artwork.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace kestrel::ui {

namespace {

QIcon square(QSize size, QColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(QPoint(1, 1), size - QSize(2, 2)), colour);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon treeImage(int index)
{
    if (index < 0 || index >= kImageCount)
        return {};
    return square(QSize(18, 12), QColor::fromHsv((index * 47) % 360, 160, 200));
}

QIcon toolbarImage(int position)
{
    if (position < 0 || position >= 12)
        return {};
    return square(QSize(17, 17), QColor::fromHsv((position * 30) % 360, 200, 180));
}

QIcon programIcon()
{
    return square(QSize(32, 32), QColor(60, 90, 40));
}

} // namespace kestrel::ui
