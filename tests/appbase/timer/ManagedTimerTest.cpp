/*
 * Checks timers that can be paused and resumed all together or by group, and the one-shot timeouts
 * built on them. Timers move between an active and a paused list that all of them share, and
 * pausing keeps the time still to run. The clock is moved by hand, so firing times are exact.
 */
#include "appbase/timer/ManagedTimer.h"
#include "core/core/Error.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel::timer {
namespace {

using ManagedTimers = RuntimeTest;

TEST_F(ManagedTimers, ATimeoutThatNobodyHoldsCountsOnlyAwakeTime) {
    double firedAt = -1;
    // The returned timer is dropped at once, so the pending timeout has to keep itself alive until
    // it fires.
    setManagedTimeout(
        [&] {
            firedAt = Clock::now();
            // The timer has left the active list before its callback runs.
            EXPECT_TRUE(ManagedTimer::activeTimers().empty());
        },
        400);
    advance(100);
    ManagedTimer::pauseAll();
    advance(5000);
    ManagedTimer::resumeAll();
    advance(5000);
    // 100 ms run, 5000 ms pass paused, and the remaining 300 ms end at 5400.
    EXPECT_EQ(firedAt, 5400);
    EXPECT_TRUE(ManagedTimer::pausedTimers().empty());
}

TEST_F(ManagedTimers, GroupsAreSparedOrPausedByName) {
    const auto plain = make<ManagedTimer>(100);
    const auto excluded = make<ManagedTimer>(100, 0, ManagedTimer::DEFAULT_EXCLUSION_GROUP);
    const auto music = make<ManagedTimer>(100, 0, "music");
    for (const auto& timer : {plain, excluded, music})
        timer->start();

    ManagedTimer::pauseAll({"music"});
    // Music is spared because it is named, excluded because its group is spared by default.
    EXPECT_EQ(ManagedTimer::pausedTimers(), ManagedTimer::List{plain});
    ManagedTimer::pauseGroup("music");
    // An empty name stands for timers without a group, so only plain resumes, and it rejoins at
    // the end of the active list.
    ManagedTimer::resumeGroup({});
    EXPECT_EQ(ManagedTimer::activeTimers(), (ManagedTimer::List{excluded, plain}));

    // Stopping a paused timer must also take it off the paused list, or resumeAll() would start it
    // again.
    music->stop();
    ManagedTimer::resumeAll();
    EXPECT_FALSE(music->running());
}

TEST_F(ManagedTimers, ATimeoutCanBeClearedAndRearmedButNotListenedTo) {
    int calls = 0;
    const auto timeout = setManagedTimeout([&] { calls += 100; }, 100);
    timeout->clearTimeout();
    advance(200);
    // The timeout is armed anew from inside its own callback, so that callback is replaced while
    // it is still running. The cleared one would have added 100, so a result of 1 proves that only
    // the innermost ran.
    timeout->setTimeout([&] { timeout->setTimeout([&] { ++calls; }, 50); }, 50);
    advance(1000);
    EXPECT_EQ(calls, 1);

    EXPECT_FALSE(setManagedTimeout(nullptr, 100)->running());
    EXPECT_THROW(timeout->addEventListener(TimerEvent::TIMER, owner(), [] {}), Error);
}

}  // namespace
}  // namespace tidewheel::timer
