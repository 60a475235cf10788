#include "stage/display/EncodedImage.h"
#include "stage/display/Bitmap.h"
#include "support/stage/StageTest.h"

#include <QBuffer>
#include <QFile>

namespace tidewheel {
namespace {

// A PNG of `size` pixels, half transparent on its right, with a "Density" of 2 unless told otherwise.
QByteArray pngOf(QSize size, QRgb left, int density = 2) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(left);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x % 256, y % 256, 40, 128));
    }
    image.setText("Density", QString::number(density));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

using EncodedImageTest = StageTest;

TEST_F(EncodedImageTest, AFileIsMeasuredAtOnceAndDecodesToWhatAWholeDecodeGives) {
    const QByteArray bytes = pngOf({64, 32}, 0xFF0000FF);
    const QImage whole = QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Ref<BitmapData> pixels = BitmapData::decode(bytes);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 32);
    EXPECT_EQ(pixels->height(), 16);
    EXPECT_TRUE(pixels->image() == whole);
    EXPECT_TRUE(pixels->imageFor(0.5) == whole.scaled(16, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_TRUE(pixels->clone()->image() == whole);

    EXPECT_FALSE(BitmapData::decode("<html>Please log in</html>"));
    EXPECT_FALSE(BitmapData::decode(bytes.left(8)));
}

TEST_F(EncodedImageTest, ADamagedBodyShowsNothingAndAChangedFileKeepsItsChange) {
    const QByteArray bytes = pngOf({40, 40}, 0xFF0000FF);
    const Ref<BitmapData> damaged = BitmapData::decode(bytes.left(bytes.size() / 2));
    ASSERT_TRUE(damaged) << "only the header is read at first";
    stage().addChild(make<Bitmap>(damaged));
    EXPECT_EQ(colorAt({5, 5}), 0xFFFFFFu);
    EXPECT_TRUE(damaged->image().isNull());

    const Ref<BitmapData> changed = BitmapData::decode(bytes);
    const Ref<Bitmap> shown = make<Bitmap>(changed);
    shown->setX(100);
    stage().addChild(shown);
    EXPECT_EQ(colorAt({105, 5}), 0x0000FFu);
    changed->fillRect({0, 0, 10, 10}, 0xFF00FF00);
    EXPECT_EQ(colorAt({105, 5}), 0x00FF00u);
    EXPECT_EQ(changed->image().pixel(2, 2), 0xFF00FF00u);
}

// A full-screen picture has a plain-size copy beside it, which is decoded instead wherever it is large enough.
TEST_F(EncodedImageTest, AFileIsDecodedFromItsPlainSizeCopyWhereThatIsLargeEnough) {
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(scratchFolder() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QString path = scratchFolder() + "/screen.png";
    write("screen.png", pngOf({64, 32}, 0xFF0000FF));
    write("screen@1x.png", pngOf({32, 16}, 0xFFFF0000, 1));
    const Ref<BitmapData> pixels = BitmapData::open(path);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 32);

    const struct {
        double pixelsPerUnit;
        QSize size;
        QRgb shown;
    } cases[] = {
        {1, {32, 16}, 0xFFFF0000}, {0.5, {16, 8}, 0xFFFF0000}, {1.5, {64, 32}, 0xFF0000FF}, {2, {64, 32}, 0xFF0000FF}};
    for (const auto& [pixelsPerUnit, size, shown] : cases) {
        const QImage image = pixels->imageFor(pixelsPerUnit);
        EXPECT_EQ(image.size(), size) << pixelsPerUnit;
        EXPECT_EQ(image.pixel(0, 0), shown) << pixelsPerUnit;
    }

    write("screen@1x.png", pngOf({32, 16}, 0xFFFF0000, 1).left(100));
    EXPECT_EQ(BitmapData::open(path)->imageFor(1).pixel(0, 0), 0xFF0000FFu) << "a damaged copy leaves the picture";
    write("screen@1x.png", pngOf({30, 16}, 0xFFFF0000, 1));
    EXPECT_EQ(BitmapData::open(path)->imageFor(1).pixel(0, 0), 0xFF0000FFu) << "so does one of another size";
}

// The launch picture may be decoded ahead on another thread, from a guess at the size it will be shown at. Whatever
// the guess, and whether that decoding has ended or not, the picture shows what it shows without it.
TEST_F(EncodedImageTest, APictureDecodedAheadShowsWhatItShowsWithout) {
    const QString path = scratchFolder() + "/launch.png";
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(scratchFolder() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QByteArray plain = pngOf({32, 16}, 0xFFFF0000, 1);
    write("launch.png", pngOf({64, 32}, 0xFF0000FF));

    const struct {
        const char* what;
        QByteArray plainCopy;
        QSize guessed;
        double pixelsPerUnit;
        QRgb shown;
    } cases[] = {
        {"the copy, guessed right", plain, {32, 16}, 1, 0xFFFF0000},
        {"the copy, guessed too large", plain, {64, 32}, 1, 0xFFFF0000},
        {"the large one, guessed too small", plain, {32, 16}, 2, 0xFF0000FF},
        {"a damaged copy", plain.left(plain.size() / 2), {32, 16}, 1, 0xFF0000FF},
        {"no copy", {}, {32, 16}, 1, 0xFF0000FF},
    };
    for (const auto& [what, plainCopy, guessed, pixelsPerUnit, shown] : cases) {
        QFile::remove(scratchFolder() + "/launch@1x.png");
        if (!plainCopy.isEmpty())
            write("launch@1x.png", plainCopy);
        const QImage without = BitmapData::open(path)->imageFor(pixelsPerUnit);
        EncodedImage::decodeAhead(path, guessed);
        const QImage with = BitmapData::open(path)->imageFor(pixelsPerUnit);
        EXPECT_EQ(with.pixel(0, 0), shown) << what;
        EXPECT_TRUE(with == without) << what;
        EncodedImage::dropDecodedAhead();
    }

    EncodedImage::decodeAhead(scratchFolder() + "/missing.png", {32, 16});
    EXPECT_FALSE(BitmapData::open(scratchFolder() + "/missing.png"));
    EXPECT_EQ(BitmapData::open(path)->imageFor(2).pixel(0, 0), 0xFF0000FFu) << "other pictures do not wait for it";
    EncodedImage::dropDecodedAhead();
}

// Pictures of these colours, side by side, 100 units apart, each painting its own colour at its top-left corner.
class PicturesInARow : public EncodedImageTest {
protected:
    const std::vector<QRgb> colors = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};

    std::vector<Ref<Bitmap>> showInARow(QSize pixels) {
        std::vector<Ref<Bitmap>> bitmaps;
        for (size_t index = 0; index < colors.size(); ++index) {
            bitmaps.push_back(make<Bitmap>(BitmapData::decode(pngOf(pixels, colors[index]))));
            bitmaps.back()->setX(double(index) * 100);
            stage().addChild(bitmaps.back());
        }
        return bitmaps;
    }

    std::vector<bool> shown() {
        std::vector<bool> seen;
        for (size_t index = 0; index < colors.size(); ++index)
            seen.push_back(stage().picture().pixel(int(index) * 100 + 5, 5) == colors[index]);
        return seen;
    }

    void paintFrame(bool isBusy = false) {
        const EncodedImage::FrameAllowance frame(isBusy);
        stage().render();
    }

    static void halve(const std::vector<Ref<Bitmap>>& bitmaps) {
        for (const Ref<Bitmap>& bitmap : bitmaps) {
            bitmap->setScaleX(0.5);
            bitmap->setScaleY(0.5);
        }
    }
};

// While the window paints, a frame decodes one large picture, or several small ones.
TEST_F(PicturesInARow, AFrameLeavesTheDecodingOverItsShareToTheNext) {
    const std::vector<Ref<Bitmap>> bitmaps = showInARow({800, 800});
    paintFrame();
    EXPECT_EQ(std::ranges::count(shown(), true), 1);
    for (int frame = 0; frame < 2; ++frame) {
        frames();
        paintFrame();
    }
    EXPECT_THAT(shown(), testing::Each(true));

    {
        const EncodedImage::FrameAllowance frame;
        EXPECT_TRUE(bitmaps[0]->bitmapData()->isReadyToPaint(1)) << "what is at hand needs no decoding";
        const Ref<BitmapData> first = BitmapData::decode(pngOf({800, 800}, 0xFF000000));
        EXPECT_TRUE(first->isReadyToPaint(1));
        first->imageFor(1);
        EXPECT_FALSE(BitmapData::decode(pngOf({800, 800}, 0xFF000000))->isReadyToPaint(1));
        EXPECT_FALSE(bitmaps[0]->bitmapData()->isReadyToPaint(2)) << "another size needs decoding";
    }
    EXPECT_TRUE(BitmapData::decode(pngOf({800, 800}, 0xFF000000))->isReadyToPaint(1)) << "out of a frame";
}

// A picture that grows or shrinks needs another size decoded; while it waits for its turn, the last size stands in.
TEST_F(PicturesInARow, APictureThatWaitsForANewSizeShowsTheLastOne) {
    const std::vector<Ref<Bitmap>> bitmaps = showInARow({800, 800});
    stage().render();
    halve(bitmaps);
    paintFrame();
    EXPECT_THAT(shown(), testing::Each(true));
}

// A picture that grew past its size as it appeared lets go of the larger pixels once it has stayed small for a while,
// and shows the small ones while it grows again.
TEST_F(PicturesInARow, APictureThatStaysAtOneSizeLetsGoOfTheOther) {
    const std::vector<Ref<Bitmap>> bitmaps = showInARow({600, 450});
    stage().render();
    halve(bitmaps);
    stage().render();
    const auto isAtHand = [&](double scale) {
        const EncodedImage::FrameAllowance frame;
        BitmapData::decode(pngOf({600, 450}, 0xFF000000))->imageFor(1);  // what this frame may decode of new sizes
        return bitmaps[0]->bitmapData()->isReadyToPaint(scale);
    };
    EXPECT_TRUE(isAtHand(1));
    advance(2000);
    EXPECT_TRUE(isAtHand(1)) << "for a while, a picture keeps both sizes";

    advance(10'000);
    EXPECT_TRUE(isAtHand(0.5));
    EXPECT_FALSE(isAtHand(1));

    for (const Ref<Bitmap>& bitmap : bitmaps) {
        bitmap->setScaleX(1);
        bitmap->setScaleY(1);
    }
    paintFrame();
    EXPECT_THAT(shown(), testing::Each(true));
}

// The three photos of a round come with their cards, unless the frame is busy; when they then grow, one a frame gets
// its new size.
TEST_F(PicturesInARow, PicturesThatAppearTogetherGoBeforeNewSizes) {
    const std::vector<Ref<Bitmap>> others = showInARow({600, 450});
    paintFrame(true);
    EXPECT_EQ(std::ranges::count(shown(), true), 1);
    for (const Ref<Bitmap>& other : others)
        other->removeFromParent();

    const std::vector<Ref<Bitmap>> bitmaps = showInARow({600, 450});
    paintFrame();
    EXPECT_THAT(shown(), testing::Each(true));

    halve(bitmaps);
    paintFrame();
    const EncodedImage::FrameAllowance frame;
    BitmapData::decode(pngOf({600, 450}, 0xFF000000))->imageFor(1);
    const auto resized = std::ranges::count_if(
        bitmaps, [](const Ref<Bitmap>& bitmap) { return bitmap->bitmapData()->isReadyToPaint(0.5); });
    EXPECT_EQ(resized, 1);
}

// A picture that comes onto the stage between frames is decoded before its frame, which takes those pixels as if it
// decoded them itself; pixels that it does not take are let go.
TEST_F(PicturesInARow, PicturesDecodedBeforeTheirFrameCountAgainstItsShare) {
    frames();
    showInARow({800, 800});
    advance(10);
    paintFrame();
    EXPECT_EQ(std::ranges::count(shown(), true), 1);
    frames();
    paintFrame();
    EXPECT_EQ(std::ranges::count(shown(), true), 2);
}

TEST_F(EncodedImageTest, APictureDecodedBeforeItsFrameIsDecodedOnceAndLetGoIfNotShown) {
    const auto openGone = [&](const QString& name, QRgb color) {
        const QString path = scratchFolder() + '/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pngOf({40, 40}, color, 1));
        file.close();
        const Ref<Bitmap> bitmap = make<Bitmap>(BitmapData::open(path));
        stage().addChild(bitmap);
        advance(10);
        // Only pixels that were kept can show from now on.
        QFile::remove(path);
        return bitmap;
    };
    frames();
    const Ref<Bitmap> shownAtOnce = openGone("shown.png", 0xFF0000FF);
    const Ref<Bitmap> hidden = openGone("hidden.png", 0xFF00FF00);
    hidden->setX(100);
    hidden->setVisible(false);
    EXPECT_EQ(colorAt({5, 5}), 0x0000FFu);

    hidden->setVisible(true);
    EXPECT_EQ(colorAt({105, 5}), 0xFFFFFFu);
}

}  // namespace
}  // namespace tidewheel
