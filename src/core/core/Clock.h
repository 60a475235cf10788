#pragma once

// Monotonic time and the wall date. Nothing else in the application asks the system what time it is.

#include "core/core/World.h"

#include <QDateTime>

namespace tidewheel::inline runtime {

class Clock : public Object {
public:
    // The system's clock, which runs the scheduler from Qt's event loop.
    static Ref<Clock> makeDefault();

    // Milliseconds since the runtime started.
    static double now() { return World::get<Clock>().elapsed(); }
    // The wall date, in local time.
    static QDateTime date() { return World::get<Clock>().currentDate(); }

    virtual double elapsed() const = 0;
    virtual QDateTime currentDate() const = 0;
    // Scheduler::runTurn() is wanted at `time`, in place of any time asked for before.
    virtual void wakeAt(double time) = 0;
};

}  // namespace tidewheel::inline runtime
