#include "stage/display/Filters.h"
#include "support/stage/StageTest.h"

#include <gtest/gtest.h>

namespace tidewheel {
namespace {

// Each byte becomes the average of those up to `radius` away along one axis, where those outside count as 0: the
// sum is divided by a reciprocal in 20 bits.
QImage averaged(const QImage& image, int radius, Qt::Orientation along) {
    const int reciprocal = (1 << 20) / (2 * radius + 1) + 1;
    QImage result(image.size(), image.format());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int offset = -radius; offset <= radius; ++offset) {
                    const QPoint at = along == Qt::Horizontal ? QPoint(x + offset, y) : QPoint(x, y + offset);
                    if (image.rect().contains(at))
                        sum += image.constScanLine(at.y())[at.x() * 4 + channel];
                }
                result.scanLine(y)[x * 4 + channel] = uchar((sum * reciprocal) >> 20);
            }
        }
    }
    return result;
}

TEST(Filters, ABlurAveragesEachPixelWithItsNeighboursAcrossThenDown) {
    struct Case {
        QSize size;
        BlurFilter blur;
        QSizeF scale;
    };
    // Blurs are twice the radius; rows of 4 bytes a pixel are taken 16 bytes at a time.
    const Case cases[] = {
        {{37, 23}, {6, 10, 1}, {1, 1}},  {{5, 40}, {30, 4, 1}, {1, 1}},  // wider than the picture
        {{40, 5}, {4, 30, 2}, {1, 1}},                                   // taller than the picture
        {{23, 17}, {30, 20, 1}, {1, 1}},                                 // wider and taller than half the picture
        {{1, 1}, {8, 8, 1}, {1, 1}},     {{12, 9}, {0, 6, 1}, {1, 1}},  {{19, 17}, {4, 4, 3}, {1.5, 0.5}},
    };
    for (const Case& test : cases) {
        const QImage picture = speckled(test.size);
        const int radiusX = qRound(test.blur.blurX * test.scale.width() / 2);
        const int radiusY = qRound(test.blur.blurY * test.scale.height() / 2);
        QImage expected = picture;
        for (int pass = 0; pass < test.blur.quality; ++pass)
            expected = averaged(averaged(expected, radiusX, Qt::Horizontal), radiusY, Qt::Vertical);

        QImage blurred = picture;
        applyFilters({test.blur}, blurred, test.scale);
        EXPECT_TRUE(blurred == expected) << test.size.width() << "x" << test.size.height() << " blurred by "
                                         << test.blur.blurX << " and " << test.blur.blurY;
    }
}

}  // namespace
}  // namespace tidewheel
