#pragma once

// The sleep protocol. Whatever plays, animates, loads or counts time is a sleepable; sleep and wake-up travel down
// a tree of them. To take part, derive from Sleepable (Sleepable.h) rather than from the bare interface.

#include "core/core/Object.h"

#include <vector>

namespace tidewheel::component {

struct SleepableConstants {
    // How long after a wake-up pointer input is accepted again.
    static constexpr int WAKEUP_ENABLE_MOUSE_MS = 150;
};

class ISleepable : public virtual Object {
public:
    using List = std::vector<Ref<ISleepable>>;

    virtual bool isSleeping() const = 0;

    // The children, in order. A parent only observes them: someone else must own them.
    virtual List sleepables() const = 0;
    // Leaves the new children in the state they are in.
    virtual void setSleepables(const List& children) = 0;
    // Calls the child's sleep() or wakeup() at once, also when it was a child already.
    virtual void addSleepable(ISleepable* child) = 0;
    // Leaves the child in the state it is in.
    virtual void removeSleepable(ISleepable* child) = 0;

    virtual void sleep() = 0;
    virtual void wakeup() = 0;
};

class ILockableSleepable : public virtual ISleepable {
public:
    // While locked, sleep() and wakeup() do nothing, and unlocking does not make up for them.
    virtual bool isSleepStateLocked() const = 0;
    virtual void setSleepStateLocked(bool locked) = 0;
};

}  // namespace tidewheel::component
