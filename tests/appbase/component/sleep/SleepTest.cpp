/*
 * Checks how sleep and wake-up pass from a parent to its children, how a lock freezes that state,
 * and how a sleeping dispatcher holds events back for later. State flows downwards when a child is
 * added and again at each change of the parent. The dispatcher adds a queue that is emptied in
 * order on waking. Time is moved by hand, so the limits are tested to the millisecond.
 */
#include "appbase/component/sleep/SleepableDispatcher.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel::component {
namespace {

using testing::ElementsAre;
using Sleep = RuntimeTest;

class Child : public Sleepable {
public:
    // The base call comes first, so the hook runs when this child is already asleep.
    void sleep() override {
        Sleepable::sleep();
        if (onSleep)
            onSleep();
    }

    void wakeup() override {
        Sleepable::wakeup();
        ++wakeups;
    }

    std::function<void()> onSleep;
    int wakeups = 0;
};

TEST_F(Sleep, AChildTakesItsParentsStateEachTimeItIsAddedAndKeepsItWhenRemoved) {
    const auto parent = make<Sleepable>();
    const auto child = make<Child>();
    parent->addSleepable(child);
    // Adding the same child again passes the parent's state on once more, hence two wake-ups, but
    // does not list it twice. The null is ignored.
    parent->addSleepable(child);
    parent->addSleepable(nullptr);
    EXPECT_EQ(child->wakeups, 2);
    EXPECT_EQ(parent->sleepables().size(), 1u);

    parent->sleep();
    const auto late = make<Child>();
    parent->addSleepable(late);
    EXPECT_TRUE(late->isSleeping());

    // Removed while asleep, the child misses the parent's wake-up and stays as it was.
    parent->removeSleepable(child);
    parent->wakeup();
    EXPECT_TRUE(child->isSleeping());
    EXPECT_FALSE(late->isSleeping());
}

TEST_F(Sleep, ChildrenMayComeAndGoDuringTheWalk) {
    const auto parent = make<Sleepable>();
    const auto leaving = make<Child>();
    const auto next = make<Child>();
    const auto added = make<Child>();
    parent->setSleepables({make<Child>(), leaving, next});
    // The hook runs in the middle of the parent's walk, and the parent still counts as awake until
    // its children have been told. So the newcomer is added to an awake parent and sleeps only if
    // the walk goes on to reach it.
    leaving->onSleep = [&] {
        EXPECT_FALSE(parent->isSleeping());
        parent->removeSleepable(leaving);
        parent->addSleepable(added);
    };
    parent->sleep();
    EXPECT_TRUE(next->isSleeping());
    EXPECT_TRUE(added->isSleeping());
    // Three children, less one, plus one would be three. The unnamed first child is held by
    // nothing here and is not counted, which leaves next and added.
    EXPECT_EQ(parent->sleepables().size(), 2u);
}

TEST_F(Sleep, InputCountsOnlyMoreThan150MillisecondsAfterWaking) {
    const auto sleepable = make<Sleepable>();
    // The clock is well past 150 already, so the refusal below comes from being asleep and not
    // from a recent start.
    advance(1000);
    sleepable->sleep();
    EXPECT_FALSE(sleepable->isLongEnoughSinceWakeup());
    sleepable->wakeup();
    advance(150);
    EXPECT_FALSE(sleepable->isLongEnoughSinceWakeup());
    advance(1);
    // Waking what is already awake must not restart the count: 151 ms have passed since the real
    // wake-up, and that is enough.
    sleepable->wakeup();
    EXPECT_TRUE(sleepable->isLongEnoughSinceWakeup());
}

TEST_F(Sleep, TheLockFreezesTheStateAndReachesLockableChildren) {
    const auto parent = make<LockableSleepable>();
    const auto child = make<LockableSleepable>();
    parent->sleep();
    parent->setSleepStateLocked(true);
    // A child added to a locked parent takes over both the sleep and the lock.
    parent->addSleepable(child);
    EXPECT_TRUE(child->isSleeping());
    EXPECT_TRUE(child->isSleepStateLocked());

    // A wake-up during the lock is dropped, not kept for later, so unlocking alone leaves the
    // parent asleep.
    parent->wakeup();
    parent->setSleepStateLocked(false);
    EXPECT_TRUE(parent->isSleeping());
    parent->wakeup();
    EXPECT_FALSE(child->isSleeping());
}

TEST_F(Sleep, ADispatcherHoldsAllButItsExclusionsAndReplaysThemWithTheirPayload) {
    const auto dispatcher = make<SleepableDispatcher>(QStringList{"urgent", "b"});
    dispatcher->removeExclusionToAlwaysDispatch("b");
    dispatcher->sleep();
    // Held events still report true. The event is a temporary and is gone by the wake-up, so the
    // queue has to keep a copy of its full type for the text to survive.
    EXPECT_TRUE(dispatcher->dispatchEvent(ErrorEvent("a", "payload")));
    const EventRecorder heard(dispatcher, {"a", "b", "urgent"});
    dispatcher->dispatchEvent(Event("b"));
    dispatcher->dispatchEvent(Event("urgent"));
    EXPECT_THAT(heard.types(), ElementsAre("urgent"));

    dispatcher->wakeup();
    EXPECT_THAT(heard.types(), ElementsAre("urgent", "a", "b"));
    EXPECT_EQ(heard.at<ErrorEvent>(1).text(), "payload");
}

TEST_F(Sleep, FallingAsleepDuringTheReplayKeepsTheRestInOrderAndDisposingDropsIt) {
    const auto dispatcher = make<SleepableDispatcher>();
    const EventRecorder heard(dispatcher, {"a", "b", "c", "dropped"});
    // The first replayed event puts the dispatcher back to sleep and sends another. The rest of
    // the replay must stop there, with "b" still queued ahead of the new "c".
    dispatcher->addEventListener("a", owner(), [&] {
        dispatcher->sleep();
        dispatcher->dispatchEvent(Event("c"));
    });
    dispatcher->sleep();
    dispatcher->dispatchEvent(Event("a"));
    dispatcher->dispatchEvent(Event("b"));
    dispatcher->wakeup();
    EXPECT_THAT(heard.types(), ElementsAre("a"));
    dispatcher->wakeup();

    dispatcher->sleep();
    dispatcher->dispatchEvent(Event("dropped"));
    dispatcher->dispose();
    EXPECT_FALSE(dispatcher->isSleeping());
    dispatcher->sleep();
    dispatcher->wakeup();
    EXPECT_THAT(heard.types(), ElementsAre("a", "b", "c"));
}

}  // namespace
}  // namespace tidewheel::component
