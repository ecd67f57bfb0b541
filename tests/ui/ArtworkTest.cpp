/*
 * Tests the icon set from ui/Artwork by drawing each icon through render and reading the result
 * back as ARGB32 pixels. allPictures collects every tree image, toolbar image and the program icon
 * with the logical size it is drawn at, so each test can loop over all of them. opaquePixels tells
 * a drawing from an empty square by counting pixels that have any alpha. The tests cover image
 * size at device pixel ratios 1 to 3, that the pictures differ from one another, crisp frame
 * edges, grey disabled images and null icons for indexes out of range.
 */
#include "ui/Artwork.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

namespace kestrel::ui {
namespace {

// The image is converted to ARGB32 so that qAlpha and whole-image comparisons see one pixel
// layout, whatever format the icon engine returns; the pixmap is expected to be size times ratio
// in device pixels.
QImage render(const QIcon& icon, QSize size, qreal ratio, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(size, ratio, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Any alpha above zero counts, so partly transparent antialiased edge pixels count as drawn.
int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

struct Picture {
    QString what;
    QIcon icon;
    QSize size;
};

// The order is kImageCount tree images at 18x12, then 12 toolbar images at 17x17, then the program
// icon at 32x32, so the first entry is always tree image 0.
std::vector<Picture> allPictures()
{
    std::vector<Picture> pictures;
    for (int i = 0; i < kImageCount; ++i)
        pictures.push_back({QStringLiteral("tree image %1").arg(i), treeImage(i), QSize(18, 12)});
    for (int i = 0; i < 12; ++i)
        pictures.push_back({QStringLiteral("toolbar image %1").arg(i), toolbarImage(i), QSize(17, 17)});
    pictures.push_back({QStringLiteral("program icon"), programIcon(), QSize(32, 32)});
    return pictures;
}

TEST(ArtworkTest, EveryPictureIsDrawnAtNormalAndHighDensity)
{
    for (const Picture& picture : allPictures()) {
        for (qreal ratio : {1.0, 2.0, 3.0}) {
            const QImage image = render(picture.icon, picture.size, ratio);
            EXPECT_EQ(image.size(), picture.size * ratio) << picture.what.toStdString() << " at " << ratio;
            // A drawing, not an empty or a filled square.
            const int opaque = opaquePixels(image);
            // More than an eighth of the image must be drawn: at ratio 2 a tree image is 36x24 =
            // 864 pixels, so at least 109 must be opaque.
            EXPECT_GT(opaque, image.width() * image.height() / 8) << picture.what.toStdString();
        }
    }
}

TEST(ArtworkTest, EachPictureIsDifferentButTheRootShowsTheArmySymbol)
{
    std::vector<Picture> pictures = allPictures();
    // Tree image 8 must draw exactly what tree image 0 draws, so that pair is checked here rather
    // than in the pairwise loop below.
    EXPECT_EQ(render(treeImage(0), QSize(18, 12), 2), render(treeImage(8), QSize(18, 12), 2));
    pictures.erase(pictures.begin()); // the root image, compared above
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            // QImage equality also compares size, so images of different sizes would differ anyway
            // and are skipped.
            if (pictures[a].size != pictures[b].size)
                continue;
            EXPECT_NE(render(pictures[a].icon, pictures[a].size, 2), render(pictures[b].icon, pictures[b].size, 2))
                << pictures[a].what.toStdString() << " and " << pictures[b].what.toStdString();
        }
    }
}

TEST(ArtworkTest, EchelonFramesHaveSharpEdgesAtEveryDensity)
{
    for (int ratio : {1, 2, 3}) {
        const QImage image = render(treeImage(3), QSize(18, 12), ratio);
        // The frame's left edge is one whole pixel per unit, fully opaque,
        // with nothing smeared into the column beside it.
        const int y = 8 * ratio;
        EXPECT_EQ(qAlpha(image.pixel(2 * ratio, y)), 255) << "at " << ratio;
        EXPECT_EQ(qAlpha(image.pixel(2 * ratio - 1, y)), 0) << "at " << ratio;
    }
}

TEST(ArtworkTest, DisabledToolbarImagesAreGrey)
{
    const QImage image = render(toolbarImage(9), QSize(17, 17), 1, QIcon::Disabled);
    // Stops the test if nothing is drawn, because an empty image would pass the grey check on
    // every pixel.
    ASSERT_GT(opaquePixels(image), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Grey means equal red, green and blue; this is required of every pixel, transparent
            // ones included.
            EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
        }
    }
}

TEST(ArtworkTest, IndexesOutsideTheListsGiveNoPicture)
{
    // Both -1 and one past the end give a null icon: kImageCount for tree images and 12 for
    // toolbar images.
    EXPECT_TRUE(treeImage(-1).isNull());
    EXPECT_TRUE(treeImage(kImageCount).isNull());
    EXPECT_TRUE(toolbarImage(-1).isNull());
    EXPECT_TRUE(toolbarImage(12).isNull());
}

} // namespace
} // namespace kestrel::ui
