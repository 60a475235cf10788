#pragma once

// What a host calls on the game or world that it plays.

#include "core/core/Object.h"

namespace tidewheel::cubbyhub {

class ISDKRunnable : public virtual Object {
public:
    virtual void init() = 0;
    virtual void start() = 0;
    virtual void sleep() = 0;
    virtual void wakeup() = 0;
    virtual void destroy() = 0;
};

class ISDKMultiScreenRunnable : public virtual ISDKRunnable {
public:
    virtual void goBack() = 0;
};

}  // namespace tidewheel::cubbyhub
