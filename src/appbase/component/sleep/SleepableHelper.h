#pragma once

// The state behind every sleepable: the asleep mark, the children and the time of the last wake-up.

#include "appbase/component/sleep/ISleepable.h"

namespace tidewheel::component {

class SleepableHelper {
public:
    bool isSleeping() const { return _isSleeping; }

    ISleepable::List sleepables() const;
    void setSleepables(const ISleepable::List& children);
    void addSleepable(ISleepable* child);
    void removeSleepable(ISleepable* child);

    // The children fall asleep before the mark is set, and wake after it is cleared.
    void sleep();
    void wakeup();

    // In milliseconds of the runtime's clock; 0 until the first wake-up.
    int wakeupTime() const { return _wakeupTime; }
    int elapsedSinceWakeup() const;
    bool isLongEnoughSinceWakeup() const;

    // Forgets the children.
    void dispose() { _children.clear(); }

private:
    void tellChildren(void (ISleepable::*transition)());

    // A removed child leaves an empty slot, so that a walk under way skips nobody.
    std::vector<Weak<ISleepable>> _children;
    bool _isWalking = false;
    bool _isSleeping = false;
    int _wakeupTime = 0;
};

// Adds the lock, which lockable children share.
class LockableSleepableHelper : public SleepableHelper {
public:
    bool isSleepStateLocked() const { return _isLocked; }
    void setSleepStateLocked(bool locked);
    void refreshSleepablesLockedState();

    void addSleepable(ISleepable* child);
    void sleep();
    void wakeup();

private:
    void shareLockWith(ISleepable* child) const;

    bool _isLocked = false;
};

}  // namespace tidewheel::component
