/*
 * Measures playing time as the time since the start less the pauses, where an open pause holds the
 * clock at the moment it began.
 */
#include "sdk/context/service/progression/SDKStepProgression.h"

#include "core/core/Clock.h"

namespace tidewheel::platform::sdk {

SDKStepProgression::SDKStepProgression(Ref<ISDKElementProgressionDefinition> round)
    : _round(std::move(round)), _startDate(Clock::date()), _startedAt(Clock::now()) {}

void SDKStepProgression::resume() {
    // Without an open pause there is nothing to add, so a stray resume changes nothing.
    if (_pausedAt)
        _pausedTotal += Clock::now() - *_pausedAt;
    _pausedAt.reset();
}

void SDKStepProgression::pause() {
    // A second pause keeps the first start; moving it would count the time between the two as
    // played.
    if (!_pausedAt)
        _pausedAt = Clock::now();
}

int SDKStepProgression::timePlayed() const {
    // Started at 1000, paused at 6000, resumed at 9000 and asked at 12500, this gives (12500 -
    // 1000 - 3000) / 1000 = 8.5, cut to 8.
    return int((_pausedAt.value_or(Clock::now()) - _startedAt - _pausedTotal) / 1000);
}

void SDKStepProgression::setCompleted(bool completed) {
    if (!completed)
        _completedAt.reset();
    else if (!_completedAt)
        _completedAt = Clock::date();
}

}  // namespace tidewheel::platform::sdk
