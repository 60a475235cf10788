/*
 * Drives the shared stage as a user would and reads back what it shows. Taps, drags and keys are
 * handed to the stage and then frames() moves the clock, so that what the input set off can run
 * before a test looks at the result. The lookups by name and by text both walk the visible part of
 * the display tree. colorAt() and shot() render the stage before they read its picture, whereas
 * paintedAfresh() draws into an image of its own, so that a test can compare the two.
 */
#include "support/stage/StageTest.h"

#include "core/core/Error.h"
#include "core/core/FrameTicker.h"

#include <random>

namespace tidewheel {

// Walks the size of `first`, so `second` must be at least as large. Alpha is left out, and equal
// or empty pictures give 0.
int largestDifference(const QImage& first, const QImage& second) {
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb one = first.pixel(x, y);
            const QRgb other = second.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                                std::abs(qBlue(one) - qBlue(other))});
        }
    }
    return largest;
}

QImage speckled(QSize size) {
    // The fixed seed yields the same series of numbers in each run, so a failure can be repeated.
    std::mt19937 chance(3);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const auto alpha = int(chance() % 256);
            // The format holds colours already multiplied by their alpha, and setPixel() stores
            // the value as given.
            image.setPixel(x, y, qPremultiply(qRgba(int(chance() % 256), int(chance() % 256), 0, alpha)));
        }
    }
    return image;
}

namespace {

// Lists a parent before its children, back to front. An invisible child hides everything below it,
// and `object` itself is neither listed nor checked.
QList<DisplayObject*> visibleBelow(const DisplayObject& object) {
    QList<DisplayObject*> found;
    for (const Ref<DisplayObject>& child : object.children()) {
        if (child->visible())
            found << child << visibleBelow(*child);
    }
    return found;
}

}  // namespace

void StageTest::frames(int count) {
    // The small surplus carries the clock past the last frame, where a rounding error could leave
    // it just short.
    advance(count * FrameTicker::instance().frameDuration() + 0.01);
}

DisplayObject& StageTest::findObject(const QString& name, const DisplayObject& within) {
    QList<DisplayObject*> objects = visibleBelow(within);
    objects.removeIf([&](const DisplayObject* object) { return object->name() != name; });
    if (objects.isEmpty())
        throw Error("nothing visible is called " + name);
    // The list runs back to front, so the last of several matches is the topmost.
    return *objects.last();
}

// Only a direct repeat is dropped: "Play", "Play", "Stop", "Play" gives "Play", "Stop", "Play".
QStringList StageTest::texts(const DisplayObject& within) {
    QStringList words;
    for (const DisplayObject* object : visibleBelow(within)) {
        // A button and the label in it say the same.
        if (const QString text = object->displayText(); !text.isEmpty() && (words.isEmpty() || words.last() != text))
            words << text;
    }
    return words;
}

void StageTest::tap(QPointF position) {
    stage().pointerPress(position);
    stage().pointerRelease(position);
    frames();
}

// From (0, 0) to (60, 0) in 6 steps, the moves arrive at x = 10, 20 and so on to 60, with a frame
// before each one. The pointer is thus already at `to` when it is released.
void StageTest::drag(QPointF from, QPointF to, int steps) {
    stage().pointerPress(from);
    for (int step = 1; step <= steps; ++step) {
        frames();
        stage().pointerMove(from + (to - from) * step / steps);
    }
    stage().pointerRelease(to);
    frames();
}

void StageTest::type(const QString& text) {
    // Splitting by code point keeps a character outside the basic plane in one key press instead
    // of two surrogate halves.
    for (const char32_t character : text.toUcs4())
        stage().keyDown(Qt::Key_unknown, QString::fromUcs4(&character, 1));
    frames();
}

void StageTest::key(int key, Qt::KeyboardModifiers modifiers) {
    stage().keyDown(key, {}, modifiers);
    stage().keyUp(key, modifiers);
    frames();
}

Ref<Sprite> StageTest::box(DisplayObjectContainer& parent, const QRectF& area, QRgb color) {
    const Ref<Sprite> sprite = make<Sprite>();
    // Drawn from the sprite's own origin and then moved, so that the sprite's position is the
    // corner of `area`.
    sprite->graphics().beginFill(color);
    sprite->graphics().drawRect(0, 0, area.width(), area.height());
    sprite->setPosition(area.topLeft());
    parent.addChild(sprite);
    return sprite;
}

QImage StageTest::paintedAfresh() {
    QImage whole(stage().viewSize(), QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so it has to be filled before drawing.
    whole.fill(Qt::white);
    Renderer::draw(stage(), whole, stage().stageToView(), StageQuality::High);
    return whole;
}

QRgb StageTest::colorAt(QPointF position) {
    stage().render();
    // The point is mapped from the stage to pixels of the view, and the mask drops the alpha byte
    // so that the result compares with 0xRRGGBB.
    return stage().picture().pixel(stage().stageToView().map(position).toPoint()) & 0xFFFFFF;
}

void StageTest::shot(const QString& name) {
    stage().render();
    if (const QString folder = qEnvironmentVariable("TIDEWHEEL_SHOTS"); !folder.isEmpty())
        stage().picture().save(folder + '/' + name + ".png");
}

}  // namespace tidewheel
