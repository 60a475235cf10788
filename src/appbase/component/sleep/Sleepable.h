#pragma once

// Mix-ins that implement the sleep protocol by forwarding it to a helper:
//
//     class Gauge : public Sprite, public Sleepable {
//         void sleep() override { Sleepable::sleep(); /* pause what it runs */ }
//     };
//
// Overrides must bear being called twice in a row, and wakeup() without a sleep() before it.

#include "appbase/component/sleep/SleepableHelper.h"

namespace tidewheel::component {

template <class Interface, class Helper>
class SleepableThrough : public virtual Interface {
public:
    bool isSleeping() const override { return _sleepableHelper.isSleeping(); }
    ISleepable::List sleepables() const override { return _sleepableHelper.sleepables(); }
    void setSleepables(const ISleepable::List& children) override { _sleepableHelper.setSleepables(children); }
    void addSleepable(ISleepable* child) override { _sleepableHelper.addSleepable(child); }
    void removeSleepable(ISleepable* child) override { _sleepableHelper.removeSleepable(child); }

    void sleep() override {
        const Ref<ISleepable> self = this;  // A child may drop its parent.
        _sleepableHelper.sleep();
    }

    void wakeup() override {
        const Ref<ISleepable> self = this;
        _sleepableHelper.wakeup();
    }

    int wakeupTime() const { return _sleepableHelper.wakeupTime(); }
    int elapsedSinceWakeup() const { return _sleepableHelper.elapsedSinceWakeup(); }
    bool isLongEnoughSinceWakeup() const { return _sleepableHelper.isLongEnoughSinceWakeup(); }

    Helper& sleepableHelper() { return _sleepableHelper; }
    const Helper& sleepableHelper() const { return _sleepableHelper; }

private:
    Helper _sleepableHelper;
};

class Sleepable : public SleepableThrough<ISleepable, SleepableHelper> {};

class LockableSleepable : public SleepableThrough<ILockableSleepable, LockableSleepableHelper> {
public:
    bool isSleepStateLocked() const override { return sleepableHelper().isSleepStateLocked(); }
    void setSleepStateLocked(bool locked) override { sleepableHelper().setSleepStateLocked(locked); }
};

}  // namespace tidewheel::component
