/*
 * Ticks by keeping one Scheduler task ahead: schedule() replaces the pending task, and tick()
 * books the next one before it tells the listeners, so a stop() or pause() from a listener cancels
 * it. Pausing saves the passed part of the interval, which run() subtracts from the next start.
 */
#include "core/core/Timer.h"

#include "core/core/Clock.h"

namespace tidewheel::inline runtime {

void Timer::setDelay(double delay) {
    _delay = delay;
    _passedBeforePause = 0;
    if (running())
        schedule(Clock::now());
}

void Timer::start() {
    run();
}

void Timer::resume() {
    run();
}

void Timer::stop() {
    _state = State::Idle;
    _passedBeforePause = 0;
    Scheduler::cancel(_nextTick);
}

void Timer::pause() {
    if (!running())
        return;
    _state = State::Paused;
    // With a delay of 1000, a pause after 300 makes run() date the interval 300 back and wait 700;
    // the cap keeps that wait from going below 0.
    _passedBeforePause = std::min(Clock::now() - _intervalStart, _delay);
    Scheduler::cancel(_nextTick);
}

void Timer::reset() {
    _currentCount = 0;
    stop();
}

void Timer::run() {
    if (running())
        return;
    _state = State::Running;
    schedule(Clock::now() - std::exchange(_passedBeforePause, 0));
}

void Timer::schedule(double intervalStart) {
    _intervalStart = intervalStart;
    auto task = [self = Ref<Timer>(this)] { self->tick(); };
    Scheduler::cancel(_nextTick);
    _nextTick = Scheduler::after(_delay - (Clock::now() - intervalStart), std::move(task));
}

void Timer::tick() {
    ++_currentCount;
    schedule(Clock::now());
    dispatchEvent(TimerEvent(TimerEvent::TIMER));
    // Read after the tick, whose listener may have reset the timer.
    if (_repeatCount > 0 && _currentCount >= _repeatCount) {
        stop();
        dispatchEvent(TimerEvent(TimerEvent::TIMER_COMPLETE));
    }
}

}  // namespace tidewheel::inline runtime
