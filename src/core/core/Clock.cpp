/*
 * Counts time from its own construction and turns wakeAt() into a single-shot Qt alarm that runs a
 * scheduler turn.
 */
#include "core/core/Clock.h"

#include "core/core/Scheduler.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cmath>

namespace tidewheel::inline runtime {
namespace {

class SystemClock : public Clock {
public:
    SystemClock() {
        _sinceStart.start();
        _alarm.setSingleShot(true);
        _alarm.setTimerType(Qt::PreciseTimer);
        _alarm.callOnTimeout(&Scheduler::runTurn);
    }

    double elapsed() const override { return double(_sinceStart.nsecsElapsed()) / 1e6; }
    QDateTime currentDate() const override { return QDateTime::currentDateTime(); }
    // Rounded up so as not to ask for a wake before the due time: 100.2 at 84.5 elapsed waits 16
    // ms. A past time waits 0, and the upper bound keeps the conversion to int in range.
    void wakeAt(double time) override { _alarm.start(int(std::clamp(std::ceil(time - elapsed()), 0.0, LONGEST_WAIT))); }

private:
    static constexpr double LONGEST_WAIT = 3'600'000;

    QElapsedTimer _sinceStart;
    QTimer _alarm;
};

}  // namespace

Ref<Clock> Clock::makeDefault() {
    return make<SystemClock>();
}

}  // namespace tidewheel::inline runtime
