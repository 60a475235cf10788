#pragma once

// The bus events of the application base.

#include "core/core/Event.h"

namespace tidewheel::moxcommon {

// Any sender puts the bus and the application to sleep, wakes them, or locks the application's sleep state.
class MoxCommonContextEvent : public EventKind<MoxCommonContextEvent> {
public:
    static constexpr auto SLEEP = "contextEventSleep";
    static constexpr auto WAKE_UP = "contextEventWakeUp";
    static constexpr auto LOCK_SLEEP_STATE = "contextEventLockSleepState";
    static constexpr auto UNLOCK_SLEEP_STATE = "contextEventUnlockSleepState";

    using EventKind::EventKind;
};

class MoxApplicationEvent : public EventKind<MoxApplicationEvent> {
public:
    static constexpr auto APPLICATION_CREATED = "moxApplicationCreated";

    using EventKind::EventKind;
};

}  // namespace tidewheel::moxcommon
