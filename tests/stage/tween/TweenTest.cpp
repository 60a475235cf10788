/*
 * Runs tweens on a plain box under a clock that the test advances, and checks the box's values and
 * the number of completions. The completion callbacks from counter add to one count in the
 * fixture, so it also shows when a tween that should have been stopped went on. Delays, pauses and
 * takeovers are told apart by the value a tween starts from and the time it has run.
 */
#include "stage/tween/Tween.h"

#include "core/core/Scheduler.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {
namespace {

class Box : public Object {
public:
    double x() const { return _x; }
    void setX(double x) { _x = x; }
    double y() const { return _y; }
    void setY(double y) { _y = y; }
    double scaleX() const { return _scaleX; }
    void setScaleX(double scale) { _scaleX = scale; }
    double scaleY() const { return _scaleY; }
    void setScaleY(double scale) { _scaleY = scale; }
    double rotation() const { return 0; }

private:
    double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1;
};

class TweenTest : public RuntimeTest {
protected:
    auto counter() {
        return [this] { ++_completions; };
    }

    Ref<Box> _box = make<Box>();
    int _completions = 0;
};

TEST_F(TweenTest, EasesOutFromTheValueAtTheEndOfTheDelay) {
    // The start value is read when the delay ends, so it is 100 and not 0. Halfway through, the
    // default ease has covered three quarters of the way: 100 + 0.75 * 100 = 175.
    Tween::to(_box, 1s).x(200).delay(0.5s).onComplete(owner(), counter());
    advance(400);
    _box->setX(100);
    advance(601);
    EXPECT_NEAR(_box->x(), 175, 1e-6);
    advance(500);
    EXPECT_EQ(_box->x(), 200);
    EXPECT_EQ(_completions, 1);

    advance(100);
    EXPECT_FALSE(Scheduler::nextDue()) << "no frames are asked for once all tweens are over";
}

TEST_F(TweenTest, ANewTweenTakesOverOnlyThePropertiesItNames) {
    Tween::to(_box, 1s).x(100).y(100).onComplete(owner(), counter());
    Tween::to(_box, 1s).scale(3).onComplete(owner(), [] { FAIL() << "replaced whole"; });
    advance(990);
    // Takes x from the first tween, which still brings y to 100 and completes, and the scale from
    // the second, which has nothing left and must not complete.
    Tween::to(_box, 0s).x(-5).scale(2).onComplete(owner(), counter());
    EXPECT_EQ(_completions, 0);
    advance(100);

    EXPECT_EQ(_box->x(), -5);
    EXPECT_EQ(_box->y(), 100);
    EXPECT_EQ(_box->scaleY(), 2);
    EXPECT_EQ(_completions, 2);
}

TEST_F(TweenTest, ATweenThatWaitsForAnotherLetsItComplete) {
    Tween::to(_box, 0.5s).x(100).onComplete(owner(), counter());
    // Takes x over only when its delay ends, after the first has completed at 100. Halfway from
    // there to 0 is 50.
    Tween::to(_box, 1s).x(0).ease(Ease::Linear).delay(0.5s);
    advance(1001);
    EXPECT_EQ(_completions, 1);
    EXPECT_NEAR(_box->x(), 50, 1e-6);
}

TEST_F(TweenTest, ScalesAboutAPointOverFrames) {
    Tween::to(_box, Frames(6)).scaleAround({40, 20}, 0.5, 0.5).ease(Ease::OutElastic).onComplete(owner(), counter());
    for (int frame = 1; frame <= 6; ++frame) {
        EXPECT_EQ(_completions, 0);
        advance(42);
        // The point must stay put even while the ease overshoots. At the end x is 20 and the scale
        // 0.5: 20 + 40 * 0.5 = 40.
        EXPECT_NEAR(_box->x() + 40 * _box->scaleX(), 40, 1e-9);
        EXPECT_NEAR(_box->y() + 20 * _box->scaleY(), 20, 1e-9);
    }
    EXPECT_EQ(_box->scaleX(), 0.5);
    EXPECT_EQ(_completions, 1);
}

TEST_F(TweenTest, PausesLoseNoTimeAndDoNotUndoEachOther) {
    const Ref<Tween> tween = Tween::to(_box, 1s).x(100).ease(Ease::Linear);
    Tween::delayedCall(owner(), 1s, counter());
    advance(250);
    tween->pause();
    Tween::pauseAll();
    advance(5000);
    EXPECT_EQ(_completions, 0);

    Tween::resumeAll();
    advance(1000);
    EXPECT_EQ(_completions, 1);
    // Its own pause outlasts resumeAll, so it has still run only 250 ms, and the next 251 bring it
    // halfway.
    tween->resume();
    advance(251);
    EXPECT_NEAR(_box->x(), 50, 1e-6);
}

TEST_F(TweenTest, KilledTweensAndThoseOfDeadTargetsNeverComplete) {
    Tween::to(make<Box>(), 0.1s).x(1).onComplete(owner(), counter());
    Tween::to(_box, 0.1s).x(1).onComplete(owner(), counter());
    // Both calls fall due together, and the first must kill the second before it runs.
    Tween::delayedCall(owner(), 0.2s, [] { Tween::killAll(); });
    Tween::delayedCall(owner(), 0.2s, counter());
    Tween::killTweensOf(_box);
    EXPECT_FALSE(Tween::isTweening(_box));
    EXPECT_TRUE(Tween::isTweening(owner()));

    advance(1000);
    EXPECT_EQ(_completions, 0);
    EXPECT_EQ(_box->x(), 0);
}

}  // namespace
}  // namespace tidewheel
