#include "stage/display/Filters.h"
#include "support/stage/StageTest.h"

#include <QPainter>
#include <QtMath>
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

// The colour's channels times `factor` / 255, rounded as the picture's shades are.
QRgb multiplied(QRgb color, int factor) {
    factor += factor >> 7;
    const auto channel = [&](int shift) { return (((color >> shift) & 0xFF) * uint(factor) >> 8) << shift; };
    return channel(0) | channel(8) | channel(16) | channel(24);
}

// What a shadow lays under a picture: the picture's opacity, moved and blurred, in the shadow's colour, as far as each
// pixel lets it through.
QImage shadowed(const QImage& picture, const DropShadowFilter& shadow) {
    const double angle = qDegreesToRadians(shadow.angle);
    const QPoint offset(qRound(std::cos(angle) * shadow.distance), qRound(std::sin(angle) * shadow.distance));
    QImage cover(picture.size(), QImage::Format_ARGB32_Premultiplied);
    cover.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (const QPoint from = QPoint(x, y) - offset; picture.rect().contains(from))
                cover.setPixel(x, y, qAlpha(picture.pixel(from)) << 24);
        }
    }
    applyFilters({BlurFilter{shadow.blurX, shadow.blurY, shadow.quality}}, cover, {1, 1});

    QImage result = picture;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int density = qAlpha(reinterpret_cast<const QRgb*>(cover.constScanLine(y))[x]);
            QRgb& pixel = reinterpret_cast<QRgb*>(result.scanLine(y))[x];
            if (density == 0 || qAlpha(pixel) == 255)
                continue;
            const int strength = qRound(std::clamp(density * shadow.strength, 0.0, 255.0) * shadow.alpha);
            pixel += multiplied(multiplied(0xFF000000 | shadow.color, strength), 255 - qAlpha(pixel));
        }
    }
    return result;
}

TEST(Filters, AShadowLaysTheBlurredOpacityInItsColourUnderWhatThePictureLetsThrough) {
    // An opaque middle, a speckled rim that is partly clear and a clear margin, as art with a halo has.
    const auto framed = [](QSize size) {
        QImage picture = speckled(size);
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect inside = picture.rect().adjusted(8, 8, -8, -8);
        painter.fillRect(picture.rect(), Qt::transparent);
        painter.drawImage(inside.topLeft(), speckled(inside.size()));
        painter.fillRect(inside.adjusted(4, 4, -4, -4), QColor(0x3070C0));
        return picture;
    };
    struct Case {
        QSize size;
        DropShadowFilter shadow;
    };
    const Case cases[] = {
        {{61, 43}, {0, 0, 0xFFE040, 1, 6, 6, 2, 1}},       // a glow
        {{64, 40}, {4, 45, 0x000000, 0.5, 4, 8, 1.5, 2}},  // a shadow below and to the right
        {{37, 29}, {12, 200, 0x102030, 1, 2, 2, 3, 1}},    // one that falls mostly outside the picture
    };
    for (const Case& test : cases) {
        const QImage picture = framed(test.size);
        QImage drawn = picture;
        applyFilters({test.shadow}, drawn, {1, 1});
        EXPECT_TRUE(drawn == shadowed(picture, test.shadow)) << "at " << test.size.width() << "x" << test.size.height();
    }
    // A glow is a shadow that falls straight under the picture.
    const GlowFilter glow{0x20FF60, 0.8, 10, 4, 1.5, 2};
    QImage glowing = framed({50, 44});
    const QImage expected =
        shadowed(glowing, {0, 0, glow.color, glow.alpha, glow.blurX, glow.blurY, glow.strength, glow.quality});
    applyFilters({glow}, glowing, {1, 1});
    EXPECT_TRUE(glowing == expected);
}

}  // namespace
}  // namespace tidewheel
