#pragma once

// The game framework's own, small sleep protocol: a screen keeps a list of these, and destroys them with itself.

#include "core/core/Object.h"

namespace tidewheel::games::shared {

class IDestroy : public virtual Object {
public:
    // Stops and releases the object. Safe to call twice.
    virtual void destroy() = 0;
};

class IGameSleepable : public virtual IDestroy {
public:
    virtual bool isSleeping() const = 0;
    virtual void sleep() = 0;
    // Resumes what sleep() paused.
    virtual void wakeup() = 0;
};

}  // namespace tidewheel::games::shared
