/*
 * Checks the tree of display objects: its geometry and events, what a press or drag hits, and
 * above all how it is painted. Most painting tests change something, let the stage render, and
 * compare its picture with one painted afresh, because the stage repaints just the regions that
 * changed and reuses pixels it already has. The region that render returns tells how much was
 * painted, and existingRaster tells what art still holds in memory. Many fix the view's size
 * without scaling, so that stage units are pixels and the numbers can be followed by hand.
 */
#include "stage/display/Bitmap.h"
#include "stage/display/DrawPicture.h"
#include "stage/display/VectorShape.h"
#include "support/stage/StageTest.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <random>

namespace tidewheel {
namespace {

using testing::ElementsAre;

class DisplayTree : public StageTest {
protected:
    // Art that turns is resampled along each row from where the patch begins, which may round a weight the other way
    // and move a pixel by up to a sixteenth of the contrast beside it; a pixel that was not painted would differ by
    // more.
    static constexpr int ROUNDING = 16;
};

// The content reaches from 0 to 60 + 40 = 100, so a width of 200 means a scale of 2. The inner box
// then starts at 10 + 60 * 2 = 130 and is 80 wide, while its height stays 20.
TEST_F(DisplayTree, WidthIsScaledContentAndSettingItScales) {
    const Ref<Sprite> outer = box(stage(), {10, 10, 40, 20});
    const Ref<Sprite> inner = box(*outer, {60, 0, 40, 20});
    outer->setWidth(200);
    EXPECT_EQ(outer->scaleX(), 2);
    EXPECT_EQ(inner->getBounds(&stage()), QRectF(130, 10, 80, 20));
}

// Adding an object again to the parent it has is no new arrival, so its child hears of the stage
// once.
TEST_F(DisplayTree, DescendantsHearOfTheStageOnceAndMayRemoveThemselvesAgain) {
    const Ref<Sprite> outer = make<Sprite>();
    const Ref<Sprite> inner = box(*outer, {0, 0, 5, 5});
    EventRecorder heard(inner, {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE});
    // The listener runs while the object still has its stage, and it asks for the removal that is
    // already under way. This must neither repeat the events nor fail.
    outer->addEventListener(Event::REMOVED_FROM_STAGE, owner(), [&] {
        EXPECT_EQ(outer->stage(), &stage());
        stage().removeChild(outer);
    });

    stage().addChild(outer);
    stage().addChild(outer);
    stage().removeChild(outer);

    EXPECT_THAT(heard.types(), ElementsAre("addedToStage", "removedFromStage"));
    EXPECT_EQ(stage().numChildren(), 0);
}

// Each step changes one thing and asks again what lies at 10,10. An object that is faded out
// entirely still takes presses, and one that takes none itself does not keep its children from
// them.
TEST_F(DisplayTree, PressesFollowVisibilityFlagsMasksAndHitAreas) {
    const Ref<Sprite> lower = box(stage(), {0, 0, 100, 100});
    const Ref<Sprite> upper = box(stage(), {0, 0, 50, 50});
    const Ref<Sprite> child = box(*upper, {0, 0, 20, 20});
    const auto target = [] { return stage().targetAt({10, 10}); };

    child->setAlpha(0);
    EXPECT_EQ(target(), child);
    upper->setMouseEnabled(false);
    EXPECT_EQ(target(), child);
    // With its children shut out too, nothing in upper can be hit, and the press goes through to
    // lower. Once upper itself is enabled again, it takes the presses made on its child.
    upper->setMouseChildren(false);
    EXPECT_EQ(target(), lower);
    upper->setMouseEnabled(true);
    EXPECT_EQ(target(), upper);
    // The mask covers 30 to 40 in both directions, so the point at 10 is cut away for presses as
    // it is for painting.
    upper->setMask(box(stage(), {30, 30, 10, 10}));
    EXPECT_EQ(target(), lower);
    upper->setVisible(false);

    const Ref<Sprite> zone = box(*lower, {200, 200, 10, 10});
    // A hit area stands in for the object's own shape even while it is hidden: lower is hit at
    // 205,205, where only the zone lies, and no longer at 10,10, where it is seen.
    zone->setVisible(false);
    lower->setHitArea(zone);
    EXPECT_EQ(target(), &stage());
    EXPECT_EQ(stage().targetAt({205, 205}), lower);
}

TEST_F(DisplayTree, AClickNeedsPressAndReleaseOnOneObjectAndTheRootHearsEveryRelease) {
    const Ref<Sprite> button = box(stage(), {0, 0, 50, 50});
    EventRecorder heard(button, {TouchEvent::TOUCH_BEGIN, MouseEvent::MOUSE_DOWN, MouseEvent::CLICK,
                                 MouseEvent::MOUSE_OUT, MouseEvent::RELEASE_OUTSIDE});
    EventRecorder releases(&stage(), {MouseEvent::MOUSE_UP});

    tap(*button);
    // Pressed on the button and released far away, this gives mouseOut and releaseOutside but no
    // click.
    drag({10, 10}, {400, 400}, 1);
    // The touch ends before the mouse events of the same release are sent, so the button is gone
    // by then. The stage must still hear that release, the third one.
    button->addEventListener(TouchEvent::TOUCH_END, owner(), [&] { button->removeFromParent(); });
    EXPECT_THAT(heard.types(), ElementsAre("touchBegin", "mouseDown", "click", "touchBegin", "mouseDown", "mouseOut",
                                           "releaseOutside"));
    tap(*button);
    EXPECT_EQ(releases.count(), 3);
}

// The sticker is grabbed at 10,20 within itself, and released at 350,350 it has to lie at 340,330.
// The drop target is what lies under the pointer apart from the dragged object itself.
TEST_F(DisplayTree, ADragKeepsItsGrabOffsetAndFindsWhatLiesBeneath) {
    const Ref<Sprite> day = box(stage(), {300, 300, 100, 100});
    const Ref<Sprite> sticker = box(stage(), {0, 0, 50, 50});
    sticker->addEventListener(MouseEvent::MOUSE_DOWN, owner(), [&] { sticker->startDrag(); });

    drag({10, 20}, {350, 350});
    sticker->stopDrag();

    EXPECT_EQ(sticker->position(), QPointF(340, 330));
    EXPECT_EQ(sticker->dropTarget(), day);
}

// Inside a layer, erasing cuts a hole into the layer alone, so the white of the stage shows at
// 50,50. The tint adds full blue to the box's red, and the mask's own green is not seen.
TEST_F(DisplayTree, MasksErasersTintsAndDrawingsShow) {
    const Ref<Sprite> layer = box(stage(), {0, 0, 100, 100});
    layer->setBlendMode(BlendMode::Layer);
    box(*layer, {40, 40, 20, 20})->setBlendMode(BlendMode::Erase);
    const Ref<Sprite> mask = box(stage(), {0, 0, 80, 100}, 0x00FF00);
    layer->setMask(mask);
    layer->setColorTransform({.blueOffset = 255});

    EXPECT_EQ(colorAt({10, 10}), 0xFF00FFu);
    EXPECT_EQ(colorAt({50, 50}), 0xFFFFFFu);
    EXPECT_EQ(colorAt({90, 10}), 0xFFFFFFu);
    // The mask now covers 15 to 95 and brings 90,10 back into view, although the masked layer
    // itself has not changed.
    mask->setX(15);
    EXPECT_EQ(colorAt({90, 10}), 0xFF00FFu);

    const Ref<BitmapData> pixels = make<BitmapData>(50, 50);
    stage().addChild(make<Bitmap>(pixels));
    // Drawing uses the given matrix alone and leaves out the box's position at 500,500. The 10
    // pixels become 30 from the corner on, which takes in the point 25,5.
    pixels->draw(*box(*make<Sprite>(), {500, 500, 10, 10}, 0x0000FF), QTransform::fromScale(3, 3));
    EXPECT_EQ(colorAt({25, 5}), 0x0000FFu);
    pixels->dispose();
    // A disposed bitmap shows nothing, so the layer beneath it is seen again.
    EXPECT_EQ(colorAt({25, 5}), 0xFF00FFu);
}

// Random changes to a random tree look for a combination in which a region is left unpainted.
// After each change the picture has to equal, pixel for pixel, one that is painted from nothing.
TEST_F(DisplayTree, PaintingOnlyWhatChangedGivesThePictureOfPaintingAll) {
    // The fixed seed makes a failing step come back in the next run. The remainder is used rather
    // than a standard distribution because the results of those differ between libraries.
    std::mt19937 chance(7);
    const auto below = [&](int limit) { return int(chance() % unsigned(limit)); };
    std::vector<Ref<Sprite>> boxes{box(stage(), {0, 0, 30, 30})};
    while (boxes.size() < 16) {
        DisplayObjectContainer& parent = *boxes[below(int(boxes.size()))];
        boxes.push_back(box(parent, QRectF(below(50), below(50), 30, 30), chance() & 0xFFFFFF));
    }
    stage().setScaleMode(StageScaleMode::NoScale);
    stage().setViewSize({320, 320});

    for (int step = 0; step < 200; ++step) {
        // Counts from 1, so that the first box stays on the stage as the root that the others can
        // be put back under.
        Sprite& changed = *boxes[1 + below(15)];
        // This box may lie within the changed one. The last of the changes therefore asks contains
        // first, since putting a box into its own descendant would close the tree into a loop. A
        // box that was taken out stays in the list and may return in a later step.
        Sprite& other = *boxes[below(16)];
        const std::function<void()> changes[] = {
            [&] { changed.setPosition(QPointF(below(50), below(50))); },
            [&] { changed.setVisible(below(4) > 0); },
            [&] { changed.setAlpha(below(4) / 3.0); },
            [&] { changed.setFilters(below(2) ? Filters{GlowFilter()} : Filters()); },
            [&] { changed.contains(&other) ? changed.removeFromParent() : other.addChild(&changed); },
        };
        changes[below(5)]();
        stage().render();

        ASSERT_TRUE(stage().picture() == paintedAfresh()) << "after step " << step;
    }
    // Nothing has changed since the render in the last step, so there must be nothing left to
    // paint.
    EXPECT_TRUE(stage().render().isEmpty());
}

// Upright art is copied to the nearest whole pixel, so a smaller movement needs no painting,
// whereas turned art is resampled. The test states for each step how much may be painted, and that
// the picture still matches.
TEST_F(DisplayTree, ArtPaintsOnlyWherePixelsChangeAndKeepsThePictureOfPaintingAll) {
    stage().setScaleMode(StageScaleMode::NoScale);
    stage().setViewSize({320, 320});
    const auto art = VectorArt::parse(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30">
        <ellipse cx="20" cy="15" rx="19" ry="14" fill="#3080F0"/><rect x="5" y="5" width="9" height="9"/></svg>)");
    const Ref<VectorShape> cloud = make<VectorShape>(art);
    const Ref<VectorShape> sun = make<VectorShape>(art);
    // Whose parts lie at different fractions of a pixel.
    const Ref<Sprite> body = make<Sprite>();
    const Ref<VectorShape> head = make<VectorShape>(art);
    const Ref<VectorShape> arm = make<VectorShape>(art);
    cloud->setPosition({10, 10});
    sun->setPosition({100, 60});
    sun->setScale(2.5);
    // The head lies at 200.1 + 0.3 = 200.4 and the arm at 200.1 + 30.6 = 230.7. They reach the
    // next pixel at different heights of the body: at 200.25 the head comes to 200.55 and moves to
    // 201, while the arm at 230.85 stays on 231.
    body->setPosition({200, 200.1});
    head->setY(0.3);
    arm->setPosition({20, 30.6});
    body->addChild(head);
    body->addChild(arm);
    for (DisplayObject* object : std::initializer_list<DisplayObject*>{cloud, sun, body})
        stage().addChild(object);
    stage().render();

    // The rectangles of a region do not overlap, so their areas add up without counting a pixel
    // twice.
    const auto pixels = [](const QRegion& region) {
        qint64 count = 0;
        for (const QRect& area : region)
            count += qint64(area.width()) * area.height();
        return count;
    };
    // All but the first demand that something is painted. Apart also demands that the region fills
    // less than three quarters of its bounding box, and OnlyTheArm that it leaves out the middle
    // of the head.
    enum Painted { Nothing, Something, Apart, OnlyTheArm };
    struct Step {
        std::function<void()> change;
        Painted painted;
    };
    // Each step starts from the state that the one before it left, so a step that is inserted or
    // moved changes what the later ones should expect. The first ones show the rounding: 10.2 and
    // 10.45 stay on pixel 10, and 10.6 goes to 11.
    const Step steps[] = {
        {[&] { cloud->setX(10.2); }, Nothing},
        {[&] { cloud->setX(10.45); }, Nothing},
        {[&] { cloud->setX(10.6); }, Something},
        {[&] {
             // Both coordinates change and both round as before, to 11 and 10.
             cloud->setPosition({10.7, 9.8});
         },
         Nothing},
        {[&] { cloud->setAlpha(0.5); }, Something},
        {[&] { cloud->setX(10.8); }, Nothing},
        {[&] { stage().setChildIndex(cloud, 1); }, Something},
        {[&] { cloud->setRotation(5); }, Something},
        {[&] { cloud->setX(10.9); }, Something},
        // Turned art is placed so that its centre lies on a whole pixel, which a fraction of a pixel may not change.
        {[&] { cloud->setX(11.3); }, Nothing},
        {[&] { cloud->setY(9.9); }, Something},
        {[&] { cloud->setRotation(0); }, Something},
        // Two changes whose box would hold much that has not changed.
        {[&] { cloud->setX(30.2), sun->setRotation(30); }, Apart},
        {[&] { cloud->setX(31.2), sun->setRotation(31); }, Apart},
        {[&] { cloud->setScale(1.02); }, Something},
        {[&] { cloud->setX(31.3); }, Something},
        {[&] { cloud->setVisible(false); }, Something},
        {[&] { cloud->setX(10); }, Nothing},
        {[&] { cloud->setVisible(true); }, Something},
        {[&] { body->setY(200.15); }, Nothing},
        {[&] { body->setY(200.25); }, Something},
        // Nor do they when both move, as long as neither moves to another pixel.
        {[&] { body->setY(200.3), arm->setX(20.2); }, Nothing},
        {[&] { body->setY(200.35), head->setAlpha(0.5); }, Something},
        {[&] { body->setY(200.4); }, Nothing},
        // A breathing body leaves its turned arm alone until the arm's centre comes nearer another pixel.
        {[&] { arm->setRotation(20); }, Something},
        {[&] { body->setY(200.9); }, Nothing},
        {[&] { body->setY(201.2); }, Something},
        // A body that moves by a fraction of a pixel while its arm turns paints the arm alone.
        {[&] { body->setX(200.1), arm->setRotation(30); }, OnlyTheArm},
    };
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        steps[index].change();
        // Renders once for each step, since the returned region covers what has changed since the
        // last render.
        const QRegion painted = stage().render();
        EXPECT_EQ(painted.isEmpty(), steps[index].painted == Nothing) << "at step " << index;
        if (steps[index].painted == Apart) {
            EXPECT_LT(pixels(painted), pixels(painted.boundingRect()) * 3 / 4) << "at step " << index;
        }
        if (steps[index].painted == OnlyTheArm) {
            EXPECT_FALSE(painted.contains(head->getBounds(&stage()).center().toPoint())) << "at step " << index;
        }

        // Stops at the first picture that differs, because the steps after it would build on a
        // wrong one.
        ASSERT_LE(largestDifference(stage().picture(), paintedAfresh()), ROUNDING) << "after step " << index;
    }
}

TEST_F(DisplayTree, TurningArtPaintsOnlyTheCircleThatItsPixelsSweep) {
    stage().setScaleMode(StageScaleMode::NoScale);
    stage().setViewSize({320, 320});
    // Rays about a sun's face, clear in the corners of their box.
    const auto art = VectorArt::parse(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-40 -40 80 80">
        <path d="M0-38L6 0 0 38-6 0ZM-38 0L0-6 38 0 0 6Z" fill="#F0A020"/><circle r="12" fill="#FFD23F"/></svg>)");
    const Ref<Sprite> sun = make<Sprite>();
    const Ref<VectorShape> rays = make<VectorShape>(art);
    sun->addChild(rays);
    // A place between pixels and a scale that is not whole make the turned rays fall on fractions,
    // where a region that is cut too tightly would leave traces.
    sun->setPosition({160.3, 150.6});
    sun->setScale(1.5);
    stage().addChild(sun);
    stage().render();

    // The box of the turned art grows to 1.41 times its side; the circle that its pixels sweep does not.
    const int sweep = int(2 * 38 * 1.5) + 12;
    // The tips of the rays lie 38 from the centre, so the limit is 2 * 38 * 1.5 + 12 = 126 pixels.
    // The box of the art is 120 pixels wide and would need about 170 at 45 degrees, so painting by
    // the box would fail here. The angles include a very small turn and one back past the start.
    for (const double angle : {5.0, 20.0, 45.0, 45.5, 80.0, 133.0, -30.0}) {
        sun->setRotation(angle);
        const QRect painted = stage().render().boundingRect();
        EXPECT_LE(painted.width(), sweep) << "at " << angle;
        EXPECT_LE(painted.height(), sweep) << "at " << angle;
        ASSERT_LE(largestDifference(stage().picture(), paintedAfresh()), ROUNDING) << "at " << angle;
    }
    // Turned and stretched unevenly, it still paints all that changes.
    sun->setScaleY(0.6);
    // Rendered before it turns, so that the comparison below tests the region of the turn and not
    // that of the stretching.
    stage().render();
    sun->setRotation(10);
    stage().render();
    EXPECT_LE(largestDifference(stage().picture(), paintedAfresh()), ROUNDING);
}

// The stage may keep a resampled copy of a picture and reuse it. This must not show: the result
// has to equal, exactly, what resampling at that place would give.
TEST_F(DisplayTree, APictureShownAtAnotherSizeOrTurnedShowsThePixelsOfResamplingItThere) {
    stage().setScaleMode(StageScaleMode::NoScale);
    stage().setViewSize({200, 160});
    const Ref<Bitmap> photo = make<Bitmap>(make<BitmapData>(speckled({60, 50})));
    photo->setScale(0.947);
    stage().addChild(photo);
    // Paints the expected picture directly, without the stage: white ground, smooth
    // transformation, and the photo's own matrix followed by the view's. It reads the photo's
    // present pose, so it has to be called after each change.
    const auto resampled = [&] {
        QImage whole(stage().viewSize(), QImage::Format_RGB32);
        whole.fill(Qt::white);
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(photo->matrix() * stage().stageToView());
        // Takes the image that the bitmap provides for this scale, so that both sides of the
        // comparison resample the same source.
        const QImage image = photo->bitmapData()->imageFor(photo->scaleX());
        drawPicture(painter, QRectF(image.rect()), image);
        return whole;
    };
    // Moved by whole pixels from frame to frame, it is resampled in three and copied from then on.
    for (int frame = 0; frame < 6; ++frame) {
        // The fraction of .3 stays the same from frame to frame. A copy moved by a whole pixel is
        // therefore exact, and six frames take in both the resampling and the copying.
        photo->setPosition({20.3 + frame, 30.5});
        stage().render();
        ASSERT_TRUE(stage().picture() == resampled()) << "in frame " << frame;
    }
    // A copy made while the stage is drawn roughly, as it is while a screen changes, is not shown once it is smooth.
    stage().setQuality(StageQuality::Low);
    for (int frame = 0; frame < 4; ++frame) {
        // Four frames at one fraction are enough for a rough copy to be made. The smooth frame
        // further on stands at 45.6, with the same fraction, so that copy would fit its place and
        // be wrong just in its quality.
        photo->setPosition({40.6 + frame, 30.5});
        stage().render();
    }
    stage().setQuality(StageQuality::High);
    photo->setPosition({45.6, 30.5});
    stage().render();
    ASSERT_TRUE(stage().picture() == resampled());
    // Turned, it is shown in the pose that it is asked for, however little it turns.
    for (const double angle : {10.0, 10.2, 10.4, 10.4, 10.4, 10.6}) {
        photo->setRotation(angle);
        stage().render();
        ASSERT_TRUE(stage().picture() == resampled()) << "at " << angle;
    }
}

// Counts how often it is painted.
class PaintedBeneath : public DisplayObject {
public:
    // Mutable because painting is const and still has to be counted.
    mutable int paintings = 0;

protected:
    // As large as the view, so whatever patch is repainted lies over it, and a count of zero means
    // that it was left out on purpose.
    QRectF contentBounds() const override { return {0, 0, 320, 320}; }
    void paint(QPainter& painter) const override {
        ++paintings;
        painter.fillRect(contentBounds(), Qt::blue);
    }
};

// A small box moves over a large cover, and the object beneath the cover counts its paintings.
// Leaving it out is right only if the cover replaces the pixels of the whole patch; in the other
// cases what lies beneath could shine through.
TEST_F(DisplayTree, OnlyOpaquePicturesCopiedOverAWholePatchLeaveOutWhatLiesBeneathIt) {
    stage().setScaleMode(StageScaleMode::NoScale);
    stage().setViewSize({320, 320});
    QImage opaque(200, 200, QImage::Format_RGB32);
    // Neighbouring pixels differ, so a copy that is off by one shows in the comparison.
    for (int y = 0; y < opaque.height(); ++y) {
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    }
    QImage framed = opaque.convertToFormat(QImage::Format_ARGB32);
    // Copied before the margin is cleared, so that the one pixel set next is its only flaw. It
    // lies at 110,110, in the middle of what the moving box uncovers, and misses full opacity by 1
    // in 255.
    QImage pierced = framed;
    pierced.setPixel(110, 110, qRgba(0, 0, 0, 254));
    // Clears a margin of one pixel. The moving box is far from it, so this picture still counts as
    // covering the patch.
    for (int edge = 0; edge < framed.width(); ++edge) {
        for (const QPoint pixel : {QPoint(edge, 0), QPoint(edge, 199), QPoint(0, edge), QPoint(199, edge)})
            framed.setPixel(pixel, qRgba(0, 0, 0, 0));
    }
    const auto square = VectorArt::parse(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">
        <rect width="200" height="200" fill="#3080F0"/></svg>)");
    // Opaque where the box moves, but not in the corners of its own square. Unlike the picture
    // with a clear margin, it is expected not to hide what lies beneath.
    const auto disc = VectorArt::parse(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">
        <circle cx="100" cy="100" r="100" fill="#3080F0"/></svg>)");

    struct Case {
        const char* name;
        std::function<void(Sprite& holder, DisplayObject& cover)> change;
        // Says whether the object beneath must go unpainted; the opposite is checked just as
        // strictly, with at least one painting.
        bool isLeftOut;
        // Painted in place of the opaque picture.
        std::function<Ref<DisplayObject>()> cover = {};
    };
    const Case cases[] = {
        {"upright and opaque", [](Sprite&, DisplayObject&) {}, true},
        {"at a fraction of a pixel",
         [](Sprite&, DisplayObject& cover) {
             // Both fractions round down, so the cover is still copied pixel by pixel from 0,0.
             cover.setPosition({0.4, 0.3});
         },
         true},
        {"vector art", [](Sprite&, DisplayObject&) {}, true, [&] { return make<VectorShape>(square); }},
        {"nearly opaque", [](Sprite&, DisplayObject& cover) { cover.setAlpha(0.99); }, false},
        {"within a faded parent", [](Sprite& holder, DisplayObject&) { holder.setAlpha(0.5); }, false},
        {"within a glow", [](Sprite& holder, DisplayObject&) { holder.setFilters({GlowFilter()}); }, false},
        {"tinted", [](Sprite& holder, DisplayObject&) { holder.setColorTransform({.redOffset = 10}); }, false},
        {"within a layer", [](Sprite& holder, DisplayObject&) { holder.setBlendMode(BlendMode::Layer); }, false},
        {"masked",
         [](Sprite& holder, DisplayObject&) {
             // The mask reaches well past the moving box, so it is the presence of a mask that
             // counts here and not where it ends.
             holder.setMask(box(holder, {0, 0, 150, 150}));
         },
         false},
        {"clipped", [](Sprite& holder, DisplayObject&) { holder.setClipRect(QRectF(0, 0, 150, 150)); }, false},
        {"scaled", [](Sprite&, DisplayObject& cover) { cover.setScale(1.5); }, false},
        {"turned", [](Sprite&, DisplayObject& cover) { cover.setRotation(1); }, false},
        {"a pixel short of the patch", [](Sprite&, DisplayObject& cover) { cover.setX(99); }, false},
        {"within a clear margin", [](Sprite&, DisplayObject&) {}, true,
         [&] { return make<Bitmap>(make<BitmapData>(framed)); }},
        {"with one pixel not quite opaque", [](Sprite&, DisplayObject&) {}, false,
         [&] { return make<Bitmap>(make<BitmapData>(pierced)); }},
        {"vector art with clear corners", [](Sprite&, DisplayObject&) {}, false,
         [&] { return make<VectorShape>(disc); }},
    };
    for (const Case& test : cases) {
        // A fresh tree for each case, since the holder would otherwise carry its filters, tint or
        // mask into the next.
        stage().removeChildren();
        const Ref<PaintedBeneath> beneath = make<PaintedBeneath>();
        stage().addChild(beneath);
        const Ref<Sprite> holder = make<Sprite>();
        stage().addChild(holder);
        const Ref<DisplayObject> cover = test.cover ? test.cover() : make<Bitmap>(make<BitmapData>(opaque));
        holder->addChild(cover);
        // Lies above the cover in the same holder, so that whatever the case does to the holder
        // applies to both.
        const Ref<Sprite> mover = box(*holder, {100, 100, 20, 20}, 0x00FF00);
        test.change(*holder, *cover);
        stage().render();

        // The first render had to paint the whole view and everything in it, so the count starts
        // after that.
        beneath->paintings = 0;
        // A step of one pixel leaves a patch of little more than the box itself, well inside the
        // cover.
        mover->setX(101);
        stage().render();
        EXPECT_EQ(beneath->paintings == 0, test.isLeftOut) << test.name;
        // Only turned art, which is resampled from where the patch begins, may differ by rounding.
        EXPECT_LE(largestDifference(stage().picture(), paintedAfresh()), test.isLeftOut ? 0 : ROUNDING) << test.name;
    }
}

// The raster of this art is larger than the view and is let go as soon as the shape leaves the
// stage, without waiting for a render. Once the shape returns, it has to be made again with the
// same result.
TEST_F(DisplayTree, ArtOffTheStageKeepsNoLargeRaster) {
    stage().setScaleMode(StageScaleMode::NoScale);
    stage().setViewSize({1024, 1024});
    const auto art = VectorArt::parse(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1200 1200">
        <rect width="1200" height="1200" fill="#0000FF"/></svg>)");
    const Ref<VectorShape> shape = make<VectorShape>(art);
    stage().addChild(shape);
    EXPECT_EQ(colorAt({10, 10}), 0x0000FFu);
    const QRect shown(0, 0, 1024, 1024);
    ASSERT_TRUE(art->existingRaster({1, 1}, shown));

    stage().removeChild(shape);
    EXPECT_FALSE(art->existingRaster({1, 1}, shown));
    stage().addChild(shape);
    EXPECT_EQ(colorAt({10, 10}), 0x0000FFu);
}

// The counterpart of the test before: art of this smaller size keeps its raster while it is
// briefly off the stage, so a button that lights up now and then does not cost a new raster each
// time.
TEST_F(DisplayTree, ArtThatComesAndGoesKeepsItsRasterForAWhile) {
    stage().setScaleMode(StageScaleMode::NoScale);
    stage().setViewSize({320, 320});
    // A glow around a button, as large as it is on a large screen.
    const auto art = VectorArt::parse(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 600 600">
        <circle cx="300" cy="300" r="300" fill="#0000FF"/></svg>)");
    const Ref<VectorShape> shape = make<VectorShape>(art);
    stage().addChild(shape);
    stage().render();
    const QRect shown(0, 0, 320, 320);
    // Held weakly, as a strong reference would keep the raster alive and the comparison at the end
    // would prove nothing.
    const std::weak_ptr<const Raster> raster = art->existingRaster({1, 1}, shown);
    ASSERT_FALSE(raster.expired());

    stage().removeChild(shape);
    // A frame without the shape has to pass, since that is when an unused raster could be dropped.
    stage().render();
    stage().addChild(shape);
    stage().render();
    EXPECT_EQ(art->existingRaster({1, 1}, shown), raster.lock());
}

// A parsed file takes far more memory than its rasters, so it goes while nothing draws from it.
TEST_F(DisplayTree, ArtLetsGoOfItsParsedFileWhileUnusedAndReadsItAgainForANewScale) {
    stage().setScaleMode(StageScaleMode::NoScale);
    stage().setViewSize({320, 320});
    // Removes the folder and what is in it when the test ends, even if it ends early.
    const QTemporaryDir folder;
    const QString file = folder.filePath("halves.svg");
    QFile source(file);
    ASSERT_TRUE(source.open(QFile::WriteOnly));
    source.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
        <rect width="50" height="100" fill="#FF0000"/><rect id="right" x="50" width="50" height="100" fill="#0000FF"/>
        </svg>)");
    // Closed before it is loaded, so that all that was written is really in the file.
    source.close();
    const Ref<VectorShape> whole = make<VectorShape>(VectorArt::load(file));
    // One element of the same file. It keeps its place in the drawing, so it still starts at x =
    // 50 and is found at 75.
    const Ref<VectorShape> right = make<VectorShape>(VectorArt::load(file, "right"));
    right->setY(150);
    stage().addChild(whole);
    stage().addChild(right);
    EXPECT_EQ(colorAt({25, 50}), 0xFF0000u);
    EXPECT_EQ(colorAt({75, 200}), 0x0000FFu);
    EXPECT_EQ(VectorArt::parsedFiles(), 1) << "the element and the whole file share it";

    // Twice the lifetime leaves no doubt that it has passed, whenever the file was last used.
    advance(2 * VectorArt::PARSED_LIFETIME);
    EXPECT_EQ(VectorArt::parsedFiles(), 0);
    EXPECT_EQ(colorAt({75, 50}), 0x0000FFu) << "the rasters stay";

    // New scales need new rasters, which the kept ones cannot give, so the file is read again,
    // once for both. The red half now ends at 100, and the single element reaches from 150 to 200
    // in height.
    whole->setScaleX(2);
    right->setScaleY(0.5);
    EXPECT_EQ(colorAt({150, 50}), 0x0000FFu);
    EXPECT_EQ(colorAt({50, 50}), 0xFF0000u);
    EXPECT_EQ(colorAt({75, 170}), 0x0000FFu);
    EXPECT_EQ(colorAt({75, 210}), 0xFFFFFFu);
    EXPECT_EQ(VectorArt::parsedFiles(), 1);

    // Once the file has gone, art that needs a new raster shows nothing.
    advance(2 * VectorArt::PARSED_LIFETIME);
    ASSERT_TRUE(QFile::remove(file));
    whole->setScaleX(3);
    // This scale is new and its file is gone, so the shape shows the white ground. The other shape
    // has kept its scale and with it the raster it already had.
    EXPECT_EQ(colorAt({25, 50}), 0xFFFFFFu);
    EXPECT_EQ(colorAt({75, 170}), 0x0000FFu);
    // The result is empty rather than an exception, so a caller has to check it.
    EXPECT_FALSE(VectorArt::load(file, "left"));
}

// A landscape wider than the screen is rasterised where it is shown, and whole once it moves beyond that.
TEST_F(DisplayTree, ArtMuchLargerThanThePictureIsRasterisedWhereItIsShownUntilItMoves) {
    stage().setScaleMode(StageScaleMode::NoScale);
    stage().setViewSize({320, 320});
    const auto art = VectorArt::parse(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 960 320">
        <rect width="320" height="320" fill="#FF0000"/><rect x="320" width="320" height="320" fill="#00FF00"/>
        <rect x="640" width="320" height="320" fill="#0000FF"/></svg>)");
    const Ref<VectorShape> shape = make<VectorShape>(art);
    shape->setX(-320);
    stage().addChild(shape);
    EXPECT_EQ(colorAt({160, 160}), 0x00FF00u);
    // The area is given in pixels of the scaled art: with the shape at -320, the view shows it
    // from 320 to 640.
    const auto part = art->existingRaster({1, 1}, {320, 0, 320, 320});
    ASSERT_TRUE(part);
    // The raster holds little more than the 320 pixels in view, not the full width of 960.
    EXPECT_LT(part->image.width(), 400);

    shape->setX(-640);
    EXPECT_EQ(colorAt({160, 160}), 0x0000FFu);
    // Asking without an area means the whole art, so this holds only once the full raster has been
    // made.
    EXPECT_TRUE(art->existingRaster({1, 1})) << "it has moved, and may move again";
}

// Art that comes onto the stage between frames is rasterised while nothing else happens, and the frame paints it from
// that raster; what the frame does not show is let go.
class ArtBeforeItsFrame : public DisplayTree {
protected:
    static constexpr auto SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30">
        <ellipse cx="20" cy="15" rx="19" ry="14" fill="#3080F0"/><path d="M4 26 Q20 0 36 26" stroke="#000" fill="none"/>
        </svg>)";
    static constexpr QSizeF SCALE{2.5, 1.5};

    // The base has to be set up first, as it provides the stage whose view is changed here.
    void SetUp() override {
        DisplayTree::SetUp();
        stage().setScaleMode(StageScaleMode::NoScale);
        stage().setViewSize({320, 240});
        // Just after a frame, so that the next one is a whole frame away.
        frames();
    }

    // Art of its own, so that no raster is shared with another test's.
    static Ref<VectorShape> shapeOf(const std::shared_ptr<const VectorArt>& art, DisplayObjectContainer& parent) {
        const Ref<VectorShape> shape = make<VectorShape>(art);
        shape->setPosition({30.4, 20.7});
        shape->setScaleX(SCALE.width());
        shape->setScaleY(SCALE.height());
        // Comes last, so that the shape has its final scale when it arrives on the stage; a raster
        // prepared for another scale would be of no use to the frame.
        parent.addChild(shape);
        return shape;
    }

    // Time for preparing, well before the next frame.
    void letTheScreenSettle() { advance(10); }
};

TEST_F(ArtBeforeItsFrame, IsRasterisedOnceAndPaintsWhatItPaintsWithout) {
    const auto unpreparedArt = VectorArt::parse(SVG);
    const Ref<VectorShape> unprepared = shapeOf(unpreparedArt, stage());
    const Ref<VectorShape> again = shapeOf(unpreparedArt, stage());
    // Renders within the same turn, before anything could be prepared, and so gives the picture
    // that the prepared one has to equal exactly.
    stage().render();
    // A copy with its own pixels, because the stage goes on painting its picture.
    const QImage expected = stage().picture().copy();
    stage().removeChild(unprepared);
    stage().removeChild(again);
    frames();

    // Parsed again, so that this art starts without the raster that the first one has by now.
    const auto art = VectorArt::parse(SVG);
    const Ref<Sprite> group = make<Sprite>();
    stage().addChild(group);
    shapeOf(art, *group);
    shapeOf(art, *group);
    EXPECT_FALSE(art->existingRaster(SCALE)) << "nothing is done within the turn that builds a screen";
    letTheScreenSettle();
    const std::weak_ptr<const Raster> prepared = art->existingRaster(SCALE);
    ASSERT_FALSE(prepared.expired());

    stage().render();
    EXPECT_TRUE(stage().picture() == expected);
    // Identity is compared here, not looks: the frame must use the prepared raster and not make
    // another like it.
    EXPECT_EQ(art->existingRaster(SCALE), prepared.lock()) << "both shapes show the one raster";
    frames(3);
    EXPECT_FALSE(prepared.expired()) << "what is shown stays";
}

// Between the preparing and the frame one shape is hidden and another is scaled, so their rasters
// were made in vain and have to go with that frame. Two other shapes are placed where nothing is
// to be prepared for them.
TEST_F(ArtBeforeItsFrame, IsLetGoWhenTheFrameDoesNotShowIt) {
    const auto hidden = VectorArt::parse(SVG);
    const auto grown = VectorArt::parse(SVG);
    const auto inLayer = VectorArt::parse(SVG);
    const auto offStage = VectorArt::parse(SVG);
    const Ref<VectorShape> hiddenShape = shapeOf(hidden, stage());
    const Ref<VectorShape> grownShape = shapeOf(grown, stage());
    const Ref<Sprite> tinted = make<Sprite>();
    // A tint has the group painted as a layer first.
    tinted->setColorTransform({.redMultiplier = 0.5});
    stage().addChild(tinted);
    shapeOf(inLayer, *tinted);
    // The view is 320 wide, so at 400 the shape lies outside it.
    shapeOf(offStage, stage())->setX(400);
    letTheScreenSettle();
    const std::weak_ptr<const Raster> hiddenRaster = hidden->existingRaster(SCALE);
    const std::weak_ptr<const Raster> grownRaster = grown->existingRaster(SCALE);
    ASSERT_FALSE(hiddenRaster.expired());
    ASSERT_FALSE(grownRaster.expired());
    EXPECT_FALSE(inLayer->existingRaster(SCALE)) << "a layer paints it under other matrices";
    EXPECT_FALSE(offStage->existingRaster(SCALE));

    // Changed after the rasters exist and before the frame is painted; earlier, the preparing
    // would have taken the new state into account.
    hiddenShape->setVisible(false);
    grownShape->setScaleX(3);
    stage().render();
    EXPECT_TRUE(hiddenRaster.expired());
    EXPECT_TRUE(grownRaster.expired());
    // The frame has made a raster for the new scale of 3 by 1.5 in place of the one for 2.5 by
    // 1.5.
    EXPECT_TRUE(grown->existingRaster({3, SCALE.height()}));

    // A host that paints only now and then, such as the driver, keeps nothing for long either.
    const auto unpainted = VectorArt::parse(SVG);
    shapeOf(unpainted, stage());
    letTheScreenSettle();
    const std::weak_ptr<const Raster> unpaintedRaster = unpainted->existingRaster(SCALE);
    ASSERT_FALSE(unpaintedRaster.expired());
    // No render is asked for here. The passing of two frames alone has to let go of the raster.
    frames(2);
    EXPECT_TRUE(unpaintedRaster.expired());
}

}  // namespace
}  // namespace tidewheel
