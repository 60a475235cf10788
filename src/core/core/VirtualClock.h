#pragma once

// A clock that moves only when told to, running what falls due on the way. The tests and the driver run on it.

#include "core/core/Clock.h"

namespace tidewheel::inline runtime {

class VirtualClock : public Clock {
public:
    // Makes a virtual clock the world's. Call it before anything is scheduled.
    static Ref<VirtualClock> install();

    double elapsed() const override { return _now; }
    QDateTime currentDate() const override { return _dateAtStart.addMSecs(qint64(_now)); }
    void wakeAt(double) override {}

    void setDate(const QDateTime& date) { _dateAtStart = date.addMSecs(-qint64(_now)); }

    // While a request is on the wire, time runs no faster than real time. 0 runs just what is due now.
    void advance(double milliseconds);
    // Stops as soon as `condition` holds; false when it still does not after `limit` milliseconds.
    bool advanceUntil(const std::function<bool()>& condition, double limit = 10'000);
    // Advances without waiting for the wire, to reach the time-out of a request that stalls.
    void skip(double milliseconds);

private:
    enum class Wire { Await, Ignore };

    bool run(double milliseconds, Wire wire, const std::function<bool()>& condition);

    double _now = 0;
    QDateTime _dateAtStart = QDateTime::currentDateTime();
};

}  // namespace tidewheel::inline runtime
