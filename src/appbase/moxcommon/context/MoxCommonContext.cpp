/*
 * Creates the bus, the shared model and the platform context on first use, and hands out plain
 * pointers to them. The model is built on the bus, so asking for either one makes the bus.
 */
#include "appbase/moxcommon/context/MoxCommonContext.h"

#include "sdk/SDK.h"

namespace tidewheel::moxcommon {

namespace {

MoxCommonContextDispatcher* bus() {
    static Immortal<Ref<MoxCommonContextDispatcher>> bus(make<MoxCommonContextDispatcher>());
    return *bus;
}

}  // namespace

MoxCommonContextDispatcher::MoxCommonContextDispatcher(std::optional<QStringList> exclusions)
    : SleepableDispatcher(std::move(exclusions)) {
    // Registering in the constructor puts these listeners ahead of those added by users of the
    // bus.
    addEventListener(MoxCommonContextEvent::SLEEP, this, [this] { sleep(); });
    addEventListener(MoxCommonContextEvent::WAKE_UP, this, [this] { wakeup(); });
}

QStringList MoxCommonContextDispatcher::createDefaultExclusions() const {
    // These types are exempt from being held during sleep. WAKE_UP has to be among them, or the
    // bus would hold the event meant to wake it.
    return {"synchCompleted",
            "offlineSynchCompleted",
            "onlineSynchCompleted",
            MoxCommonContextEvent::SLEEP,
            MoxCommonContextEvent::WAKE_UP,
            MoxCommonContextEvent::LOCK_SLEEP_STATE,
            MoxCommonContextEvent::UNLOCK_SLEEP_STATE};
}

ApplicationModel* MoxCommonContext::model() {
    static Immortal<Ref<ApplicationModel>> model(make<ApplicationModel>(bus()));
    return *model;
}

platform::sdk::SDKContext* MoxCommonContext::sdkContext() {
    static Immortal<Ref<platform::sdk::SDKContext>> context(platform::sdk::SDK::getContext());
    return *context;
}

component::ISleepableDispatcher* MoxCommonContext::dispatcher() {
    return bus();
}

}  // namespace tidewheel::moxcommon
