#include "core/core/VirtualClock.h"

#include "core/core/Scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>

namespace tidewheel::inline runtime {
namespace {

// Work that keeps posting itself would hold time still for ever; after so many turns a millisecond passes anyway.
constexpr int TURNS_IN_AN_INSTANT = 1000;

// Sleeps until Qt has something to deliver, or for `limit` milliseconds; returns the real time spent.
double waitForEvents(double limit) {
    QElapsedTimer spent;
    spent.start();
    QTimer alarm;
    alarm.setTimerType(Qt::PreciseTimer);
    alarm.start(int(std::ceil(std::min(limit, 1000.0))));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return double(spent.nsecsElapsed()) / 1e6;
}

}  // namespace

Ref<VirtualClock> VirtualClock::install() {
    const auto clock = make<VirtualClock>();
    World::set<Clock>(clock);
    return clock;
}

void VirtualClock::advance(double milliseconds) {
    run(milliseconds, Wire::Await, [] { return false; });
}

bool VirtualClock::advanceUntil(const std::function<bool()>& condition, double limit) {
    return run(limit, Wire::Await, condition);
}

void VirtualClock::skip(double milliseconds) {
    run(milliseconds, Wire::Ignore, [] { return false; });
}

bool VirtualClock::run(double milliseconds, Wire wire, const std::function<bool()>& condition) {
    const double end = _now + milliseconds;
    int turns = 0;
    while (!condition()) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double due = Scheduler::nextDue().value_or(INFINITY);
        if (due <= _now && ++turns <= TURNS_IN_AN_INSTANT) {
            Scheduler::runTurn();
            continue;
        }
        if (_now >= end || condition())
            return condition();

        const double next = std::min(due <= _now ? _now + 1 : due, end);
        const bool paced = wire == Wire::Await && OutsideWait::any();
        _now = paced ? std::min(next, _now + waitForEvents(next - _now)) : next;
        turns = 0;
    }
    return true;
}

}  // namespace tidewheel::inline runtime
