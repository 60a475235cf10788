#include "stage/display/DrawPicture.h"
#include "support/stage/StageTest.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace tidewheel {
namespace {

// Each drawing is a frame of its own.
QImage drawn(const QImage& picture, const QTransform& matrix, ResampledPicture* kept) {
    ResampledPicture::nextFrame();
    QImage screen(160, 160, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(5, 5, 150, 150);
    painter.setOpacity(0.8);
    painter.setTransform(matrix);
    drawPicture(painter, QRectF(picture.rect()), picture, kept);
    return screen;
}

TEST(ResampledPicture, APoseSeenAgainIsCopiedWithThePixelsOfResamplingIt) {
    const QImage picture = speckled({60, 50});
    const QTransform grown = QTransform::fromScale(1.03, 1.03) * QTransform::fromTranslate(10.3, 20.6);
    const QTransform turned = QTransform().rotate(10) * QTransform::fromTranslate(40.5, 30);
    const QTransform moved = QTransform::fromTranslate(7, -12);
    struct Step {
        QTransform matrix;
        bool isKept;
    };
    const Step steps[] = {
        {grown, false},                            // seen for the first time
        {QTransform::fromTranslate(3, 3), false},  // copied as it is, which leaves the pose alone
        {grown * moved, false},                    // seen again a few whole pixels away
        {grown * moved * moved, true},             // and again, out of the clip in part
        {grown, true},
        {grown * QTransform::fromTranslate(0.5, 0), false},  // half a pixel is another pose
        {turned, false},
        {turned, false},
        {turned * moved, true},
        // A turned picture is placed with its centre on a whole pixel.
        {turned * moved * QTransform::fromTranslate(0.2, -0.3), true},
        {turned * moved * QTransform::fromTranslate(0, 0.7), true},
        {QTransform::fromScale(1.04, 1.04) * moved, false},
    };

    ResampledPicture kept;
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        const QTransform& matrix = steps[index].matrix;
        EXPECT_LE(largestDifference(drawn(picture, matrix, &kept), drawn(picture, matrix, nullptr)), 1)
            << "at step " << index;
        EXPECT_EQ(kept.isKept(), steps[index].isKept) << "at step " << index;
    }

    // Another picture in a pose that is kept is resampled afresh.
    const QTransform last = steps[std::size(steps) - 1].matrix;
    drawn(picture, last, &kept);
    drawn(picture, last, &kept);
    ASSERT_TRUE(kept.isKept());
    QImage changed = picture;
    changed.fill(Qt::blue);
    EXPECT_LE(largestDifference(drawn(changed, last, &kept), drawn(changed, last, nullptr)), 1);
}

TEST(ResampledPicture, APoseDrawnInSeveralPatchesOfOneFrameIsSeenOnce) {
    const QImage picture = speckled({60, 50});
    const QTransform turned = QTransform().rotate(10) * QTransform::fromTranslate(40.5, 30);
    QImage screen(160, 160, QImage::Format_RGB32);
    ResampledPicture kept;
    const auto paintFrame = [&] {
        ResampledPicture::nextFrame();
        QPainter painter(&screen);
        for (const QRect patch : {QRect(0, 0, 160, 40), QRect(0, 40, 160, 40), QRect(0, 80, 160, 80)}) {
            painter.resetTransform();
            painter.setClipRect(patch);
            painter.setTransform(turned);
            drawPicture(painter, QRectF(picture.rect()), picture, &kept);
        }
    };
    paintFrame();
    paintFrame();
    EXPECT_FALSE(kept.isKept());
    paintFrame();
    EXPECT_TRUE(kept.isKept());
}

TEST(ResampledPicture, OnTheStageATurnThatMovesNoCornerByHalfAPixelKeepsThePoseDrawnLast) {
    // The corners of this picture lie 39 pixels from its centre: half a pixel there is 0.73 degrees.
    const QImage picture = speckled({60, 50});
    const auto turnedBy = [](double degrees) {
        return QTransform().rotate(degrees) * QTransform::fromTranslate(80, 60);
    };
    const QRectF area(picture.rect());
    ResampledPicture kept;
    {
        const ResampledPicture::StagePainting onStage(true);
        const QImage first = drawn(picture, turnedBy(10), &kept);
        // Each step is small, but they are measured from the pose that was drawn, so they do not creep.
        struct Step {
            double degrees;
            bool isAlike;
        };
        for (const Step step : {Step{10.3, true}, Step{10.7, true}, Step{-10.3, false}, Step{10.8, false}}) {
            EXPECT_EQ(drawsAlike(area, picture, turnedBy(10), turnedBy(step.degrees), &kept), step.isAlike)
                << "at " << step.degrees;
            if (step.isAlike) {
                EXPECT_TRUE(drawn(picture, turnedBy(step.degrees), &kept) == first) << "at " << step.degrees;
            }
        }
        // A move to the next pixel is a new pose too.
        EXPECT_FALSE(drawsAlike(area, picture, turnedBy(10), turnedBy(10) * QTransform::fromTranslate(1, 0), &kept));

        const QImage later = drawn(picture, turnedBy(10.8), &kept);
        EXPECT_LE(largestDifference(later, drawn(picture, turnedBy(10.8), nullptr)), 1);
        EXPECT_GT(largestDifference(later, first), 16);
        EXPECT_TRUE(drawsAlike(area, picture, turnedBy(10.8), turnedBy(11.2), &kept));
    }
    // Anything else, such as a snapshot, is drawn as asked, and the stage keeps its pose.
    EXPECT_TRUE(drawn(picture, turnedBy(11.2), &kept) == drawn(picture, turnedBy(11.2), nullptr));
    EXPECT_TRUE(drawsAlike(area, picture, turnedBy(10.8), turnedBy(11.2), &kept));
}

TEST(ResampledPicture, ASnapshotInAPoseOfItsOwnLeavesTheStagesPoseToBeKept) {
    // A glow that blinks: each time it comes on, the look is drawn off the stage half a pixel away from where the stage
    // shows it.
    const QImage picture = speckled({60, 50});
    const QTransform shown = QTransform::fromScale(1.03, 1.03) * QTransform::fromTranslate(10.3, 20.6);
    const QTransform snapshot = shown * QTransform::fromTranslate(0.5, 0.25);
    ResampledPicture kept;
    for (int frame = 1; frame <= 3; ++frame) {
        {
            const ResampledPicture::StagePainting onStage(true);
            EXPECT_LE(largestDifference(drawn(picture, shown, &kept), drawn(picture, shown, nullptr)), 1);
        }
        EXPECT_TRUE(drawn(picture, snapshot, &kept) == drawn(picture, snapshot, nullptr)) << "in frame " << frame;
        EXPECT_EQ(kept.isKept(), frame == 3) << "in frame " << frame;
    }
    // Off the stage alone, a pose that comes back is kept as well.
    ResampledPicture apart;
    for (int frame = 1; frame <= 3; ++frame)
        drawn(picture, snapshot, &apart);
    EXPECT_TRUE(apart.isKept());
}

TEST(DrawPicture, AnOpaquePartCopiedApartGivesThePixelsOfBlendingTheWhole) {
    // Clear speckles around an opaque middle, as a landscape has at its smoothed edges.
    QImage picture = speckled({120, 100});
    const QImage middle = speckled({100, 84});
    for (int y = 0; y < middle.height(); ++y) {
        for (int x = 0; x < middle.width(); ++x)
            picture.setPixel(x + 10, y + 8, middle.pixel(x, y) | 0xff000000);
    }
    const QRect opaque = opaqueArea(picture);
    ASSERT_EQ(opaque, QRect(10, 8, 100, 84));

    struct Case {
        const char* name;
        QImage::Format format;
        QPoint at;
        QRegion clip;
        double opacity;
    };
    const Case cases[] = {
        {"unclipped", QImage::Format_RGB32, {20, 30}, {}, 1},
        {"clipped inside the opaque part", QImage::Format_RGB32, {20, 30}, QRect(40, 50, 70, 60), 1},
        {"clipped across the margins", QImage::Format_RGB32, {20, 30}, QRect(15, 25, 80, 70), 1},
        {"partly off the picture", QImage::Format_RGB32, {-25, -12}, {}, 1},
        {"in a clip that is not a rectangle",
         QImage::Format_RGB32,
         {20, 30},
         QRegion(20, 30, 90, 50) + QRegion(60, 60, 70, 70),
         1},
        {"faded", QImage::Format_RGB32, {20, 30}, {}, 0.5},
        {"onto a picture with alpha", QImage::Format_ARGB32_Premultiplied, {20, 30}, QRect(15, 25, 80, 70), 1},
    };
    for (const Case& test : cases) {
        const auto paint = [&](bool isWhole) {
            QImage screen = speckled({160, 150}).convertToFormat(test.format);
            QPainter painter(&screen);
            if (!test.clip.isEmpty())
                painter.setClipRegion(test.clip);
            painter.setOpacity(test.opacity);
            if (isWhole)
                painter.drawImage(test.at, picture);
            else
                drawPicture(painter, QRectF(test.at, picture.size()), picture, nullptr, opaque);
            return screen;
        };
        EXPECT_TRUE(paint(false) == paint(true)) << test.name;
    }
}

}  // namespace
}  // namespace tidewheel
