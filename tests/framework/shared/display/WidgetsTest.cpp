/*
 * Checks the small display helpers on one scene parsed from text: the shield, the buttons, the
 * gauge, the highlights, the snapshots, the fades and the duplication of clips. The widgets take
 * over clips that already exist in the scene, so their effect is read from the clip itself, by its
 * label, frame, position or the colour of a pixel. Several helpers are static or are not kept by
 * the test, which is why many checks look at what remains after an end, a destroy or a
 * replacement.
 */
#include "core/core/Error.h"
#include "framework/shared/display/ButtonClip.h"
#include "framework/shared/display/FilterBitmapDrawer.h"
#include "framework/shared/display/GlowClip.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/display/MultiAlphaTween.h"
#include "framework/shared/display/ProgressGauge.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/display/Utility.h"
#include "stage/clip/ClipLibrary.h"
#include "support/stage/StageTest.h"

namespace tidewheel::games::shared {

namespace {

using testing::ElementsAre;

// A gauge label plays on to the next stop: step_4 runs from frame 2 to 5 and step_9 from frame 6
// to 9. The gauge is placed at 400.6, a fraction that is gone when it returns from its zoom to
// 400.
constexpr auto SCENE = R"(
symbol Button
  state idle
  state over
  state down
  state out
  state glow
  part rect 0,0,100,100 fill #C80000
symbol Gauge
  frame 1: stop
  frame 2 step_4
  frame 5: stop
  frame 6 step_9
  frame 9: stop
  part rect 0,0,600,50
  part cursor = rect 0,0,10,10
symbol Scene
  part rect 0,0,1024,768 fill #000000
  part knob = Button at 100,100
  part gauge = Gauge at 400.6,300
)";

class WidgetsTest : public StageTest {
protected:
    WidgetsTest() { stage().addChild(scene); }

    // The scene owns the two clips below, which are plain pointers into it, so it has to be
    // declared first.
    Ref<Clip> scene = ClipLibrary::parse(SCENE, "scene.clip").createContent();
    Clip* knob = scene->child("knob");
    Clip* gaugeClip = scene->child("gauge");
    const QStringList buttonEvents{"rollOver", "voiceReady", "rollOut", "click"};
};

TEST_F(WidgetsTest, TheShieldNeedsAScreenIsNotCountedAndSwallowsClicks) {
    EXPECT_THROW(ScreenShield::show(), Error);
    ScreenShield::setScreen(scene);
    EventRecorder events(&ScreenShield::events(), {ScreenShield::SHIELD_CLICKED});
    // One recorder listens to both sources, so that the order of their events can be checked as
    // well.
    events.listen(&stage(), {MouseEvent::CLICK});
    ScreenShield::show();
    // Shown twice and hidden once, after which the second tap has to get through to the stage.
    ScreenShield::show();
    tap(*knob);
    ScreenShield::hide();
    tap(*knob);
    EXPECT_THAT(events.types(), ElementsAre("ShieldClicked", "click"));
}

TEST_F(WidgetsTest, ATouchButtonAnnouncesItsVoiceAndClicksLaterUnlessDestroyed) {
    ScreenShield::setScreen(scene);
    const auto button = make<LevelButtonClip>(knob, LevelButtonClip::LEVEL1);
    EventRecorder events(button, buttonEvents);
    tap(*knob);
    // The second tap falls while the first is pending and must not start another round of events.
    // The click is still missing after 30 frames and has come after 41.
    tap(*knob);
    frames(30);
    EXPECT_THAT(events.types(), ElementsAre("rollOver", "voiceReady"));
    EXPECT_EQ(knob->currentLabel(), "over");
    frames(11);
    EXPECT_EQ(events.count("click"), 1);
    EXPECT_EQ(knob->currentLabel(), "down");

    tap(*knob);
    button->destroy();
    frames(60);
    // The voice was announced at the tap, before the destroy; the click that was still to come is
    // dropped.
    EXPECT_EQ(events.count("voiceReady"), 2);
    EXPECT_EQ(events.count("click"), 1);
    EXPECT_TRUE(ButtonClip::all().empty());
}

TEST_F(WidgetsTest, AMouseButtonSpeaksAfterHalfASecondAndALockSwallowsTheRollOut) {
    const auto button = make<ButtonClip>(knob, ButtonClip::Mode::Mouse);
    EventRecorder events(button, buttonEvents);
    // A stay of 400 ms is too short for the voice, so the first visit ends with a plain roll-out.
    // Once locked, the button does not notice the pointer leaving, its wait goes on to 800 ms, and
    // the voice becomes ready.
    const auto visit = [&] {
        stage().pointerMove(centerOf(*knob));
        advance(400);
        stage().pointerMove({5, 5});
        advance(400);
    };
    visit();
    ButtonClip::lockAll();
    visit();
    EXPECT_THAT(events.types(), ElementsAre("rollOver", "rollOut", "rollOver", "voiceReady"));
}

TEST_F(WidgetsTest, TheGaugeFillsAtTheTopOfItsZoomAndComesBack) {
    const auto gauge = make<AnimatedProgressGauge>(gaugeClip);
    EventRecorder events(gauge, {AnimatedProgressGauge::ZOOM_OVER});
    gauge->setFillIndex(5);
    gauge->setCursorIndex(5);
    gauge->zoomGauge();
    advance(500);
    // Still growing: the fill waits until the gauge has reached its full size.
    EXPECT_EQ(gaugeClip->currentFrame(), 1);
    advance(1000);
    EXPECT_EQ(gaugeClip->position(), QPointF(-250, 300));
    EXPECT_EQ(gaugeClip->scaleX(), 2);
    EXPECT_EQ(gaugeClip->currentFrame(), 5);
    EXPECT_EQ(gaugeClip->child("cursor")->x(), 118);

    // Asked again while it is zoomed, the gauge still announces a single ZOOM_OVER and returns to
    // its place.
    gauge->zoomGauge();
    advance(8000);
    EXPECT_EQ(events.count(), 1);
    EXPECT_EQ(gaugeClip->position(), QPointF(400, 300));
}

TEST_F(WidgetsTest, TheGaugeShowsAFinishedGameOrColouredSteps) {
    const auto gauge = make<BasicProgressGauge>(gaugeClip);
    gauge->setIsFilled(true);
    gauge->setCursorIndex(10);
    gauge->updateGauge();
    frames(10);
    EXPECT_EQ(gaugeClip->currentFrame(), 9);
    EXPECT_EQ(gaugeClip->child("cursor")->x(), 265);

    gauge->setFillIndexByStep({7});
    gauge->updateGauge();
    // The two points lie 8 apart, on either side of the left edge of the coloured step.
    EXPECT_EQ(colorAt(gaugeClip->localToGlobal({211, 20})), 0xAF2ABFu);
    EXPECT_EQ(colorAt(gaugeClip->localToGlobal({203, 20})), 0xFFFFFFu);
}

TEST_F(WidgetsTest, ABlinkGlowsOnOddTicksAndLeavesNothingBehind) {
    const int children = knob->numChildren();
    // The null target has to be passed over without disturbing the blink of the other.
    HighLightManager::setBlink({knob, nullptr}, HighLightManager::GLOW_TYPE_NORMAL, {.startDelay = 1000});
    advance(1100);
    for (int tick = 1; tick <= 8; ++tick) {
        advance(200);
        // The point is 2 to the left of the button, over the black background, so a glow alone can
        // colour it. It is lit on ticks 1, 3 and 5 and dark from then on; the extra 100 ms above
        // keep the samples away from the moments of change.
        EXPECT_EQ(colorAt({98, 150}) != 0, tick % 2 == 1 && tick < 6) << tick;
    }
    EXPECT_EQ(knob->numChildren(), children);
}

TEST_F(WidgetsTest, AClickEndsASkippableBlinkAndANewHighlightEndsAnyOther) {
    advance(1000);
    HighLightManager::setBlink({knob});
    advance(250);
    EXPECT_EQ(knob->currentLabel(), "glow");
    tap(QPointF(5, 5));
    EXPECT_EQ(knob->currentLabel(), "idle");

    HighLightManager::setColorBlink({knob});
    advance(250);
    tap(QPointF(5, 5));
    // The click has not ended this blink: the red is at half its value, 0x64 for 0xC8. The next
    // highlight restores the colour before it sets its own label.
    EXPECT_EQ(colorAt({150, 150}), 0x640000u);
    HighLightManager::setTimedHighlight({knob}, HighLightManager::GLOW_TYPE_GOTO_LABEL, 300);
    EXPECT_EQ(colorAt({150, 150}), 0xC80000u);
    EXPECT_EQ(knob->currentLabel(), "glow");
    advance(350);
    EXPECT_EQ(knob->currentLabel(), "idle");
}

TEST_F(WidgetsTest, ASnapshotWaitsForThePlayingClipToStop) {
    const int children = gaugeClip->numChildren();
    gaugeClip->gotoAndPlay(2);
    FilterBitmapDrawer::drawCurrentFilters(gaugeClip, {.force = true});
    // The clip is still on its way from frame 2 to the stop on frame 5, so no snapshot has been
    // added yet.
    frames(1);
    EXPECT_EQ(gaugeClip->numChildren(), children);
    frames(10);
    EXPECT_EQ(gaugeClip->numChildren(), children + 1);
    FilterBitmapDrawer::clearAll();
    EXPECT_EQ(gaugeClip->numChildren(), children);
}

TEST_F(WidgetsTest, GlowsAndFadesFinishWithoutBeingKept) {
    int faded = 0;
    // Nothing holds the glow or the first fade after these statements, so they have to stay alive
    // by themselves until they finish.
    make<GlowClip>(knob, "glow", "out");
    make<MultiAlphaTween>(MultiAlphaTween::Objects{knob}, 500, MultiAlphaTween::FADE_OUT, [&] { ++faded; });
    const auto held =
        make<MultiAlphaTween>(MultiAlphaTween::Objects{gaugeClip}, 500, MultiAlphaTween::FADE_IN, [&] { ++faded; });
    held->sleep();
    advance(1600);
    EXPECT_EQ(knob->currentLabel(), "out");
    EXPECT_EQ(knob->alpha(), 0);
    EXPECT_EQ(gaugeClip->alpha(), 0);
    held->wakeup();
    advance(200);
    // Destroyed 200 ms into its 500, the fade must not call back, so the count stays at the 1 of
    // the other fade.
    held->destroy();
    advance(1000);
    EXPECT_GT(gaugeClip->alpha(), 0.5);
    EXPECT_EQ(faded, 1);
}

TEST_F(WidgetsTest, ADuplicateClipLooksLikeItsSource) {
    knob->setScale(2);
    const Ref<Clip> duplicate = Utility::duplicateDisplayObject(*knob, true);
    EXPECT_EQ(duplicate->getBounds(scene), knob->getBounds(scene));
    EXPECT_EQ(duplicate->parent(), scene.get());
}

}  // namespace

}  // namespace tidewheel::games::shared
