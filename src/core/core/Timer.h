#pragma once

// A repeating timer that can be paused without losing the part of its interval that has passed.
// It holds itself while it runs, and never ticks inside the call that starts it.

#include "core/core/EventDispatcher.h"
#include "core/core/Scheduler.h"

namespace tidewheel::inline runtime {

class TimerEvent : public EventKind<TimerEvent> {
public:
    static constexpr auto TIMER = "timer";
    static constexpr auto TIMER_COMPLETE = "timerComplete";

    using EventKind::EventKind;
};

class Timer : public virtual EventDispatcher {
public:
    // `delay` is in milliseconds; a repeat count of 0 is endless.
    explicit Timer(double delay, int repeatCount = 0) : _delay(delay), _repeatCount(repeatCount) {}

    double delay() const { return _delay; }
    // The new interval counts from now.
    void setDelay(double delay);
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int repeatCount) { _repeatCount = repeatCount; }
    int currentCount() const { return _currentCount; }
    bool running() const { return _state == State::Running; }
    bool isPaused() const { return _state == State::Paused; }

    // Resumes a paused timer. A timer that has used up its count ticks once more.
    virtual void start();
    // Ends a pause too, and keeps the count. Reaching the repeat count stops the timer through this.
    virtual void stop();
    virtual void pause();
    // Starts a timer that is not paused.
    virtual void resume();
    // Stops and sets the count back to 0.
    void reset();

private:
    enum class State { Idle, Running, Paused };

    void run();
    void schedule(double intervalStart);
    void tick();

    double _delay;
    int _repeatCount;
    int _currentCount = 0;
    State _state = State::Idle;
    double _intervalStart = 0;
    double _passedBeforePause = 0;
    Scheduler::TaskId _nextTick;
};

}  // namespace tidewheel::inline runtime
