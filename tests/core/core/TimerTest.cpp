/*
 * Drives timers and the frame ticker on a test clock that moves only through advance, so that tick
 * times can be compared exactly. Listeners are registered under owner(), and removing that owner's
 * listeners must leave nothing scheduled.
 */
#include "core/core/Timer.h"
#include "core/core/FrameTicker.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using Timers = RuntimeTest;

// The pause at 130 comes 30 into the second interval. The 70 left over run from the restart at
// 1130, which gives 1200, then 1300 as the third and last tick.
TEST_F(Timers, APauseKeepsTheIntervalAndTheCount) {
    const auto timer = make<Timer>(100, 3);
    std::vector<double> ticks;
    timer->addEventListener(TimerEvent::TIMER, owner(), [&] { ticks.push_back(Clock::now()); });
    const EventRecorder completions(timer, {TimerEvent::TIMER_COMPLETE});
    timer->start();
    advance(130);
    timer->pause();
    advance(1000);
    timer->start();
    advance(1000);
    EXPECT_THAT(ticks, ElementsAre(100, 1200, 1300));
    EXPECT_EQ(completions.count(), 1);
    EXPECT_FALSE(timer->running());
}

TEST_F(Timers, AOneShotFiresOnALaterTurnAndAgainWhenRestarted) {
    const auto timer = make<Timer>(0, 1);
    const EventRecorder events(timer, {TimerEvent::TIMER_COMPLETE});
    for (int starts = 0; starts < 2; ++starts) {
        timer->start();
        // A delay of zero must still not complete inside start(): the count moves only once
        // settle() has run the pending turn.
        EXPECT_EQ(events.count(), starts);
        settle();
        EXPECT_EQ(events.count(), starts + 1);
    }
}

TEST_F(Timers, ARunningTimerHoldsItself) {
    auto timer = make<Timer>(50, 1);
    const Weak<Timer> observed = timer;
    timer->start();
    timer.reset();
    EXPECT_FALSE(observed.expired());
    advance(50);
    EXPECT_TRUE(observed.expired());
}

TEST_F(Timers, FramesComeTwentyFourASecondAndOnlyWhileWanted) {
    int frames = 0;
    FrameTicker::instance().addEventListener(Event::ENTER_FRAME, owner(), [&] { ++frames; });
    advance(10'000);
    EXPECT_EQ(frames, 240);
    FrameTicker::instance().removeEventListeners(owner());
    advance(100);
    EXPECT_EQ(Scheduler::nextDue(), std::nullopt);
}

TEST_F(Timers, TheFirstFrameComesAtOnceAndTheRestKeepToTheGrid) {
    const auto ticker = make<FrameTicker>();
    std::vector<double> frames;
    advance(10);
    ticker->addEventListener(Event::ENTER_FRAME, owner(), [&] { frames.push_back(Clock::now()); });
    advance(100);
    // The grid counts from clock zero, not from the listener's arrival at 10. The next frame, at
    // 125, lies beyond the 110 reached.
    EXPECT_THAT(frames, ElementsAre(10, DoubleNear(1000.0 / 24, 1e-6), DoubleNear(2000.0 / 24, 1e-6)));
    ticker->removeEventListeners(owner());
    advance(100);
    EXPECT_EQ(Scheduler::nextDue(), std::nullopt);
}

}  // namespace
}  // namespace tidewheel
