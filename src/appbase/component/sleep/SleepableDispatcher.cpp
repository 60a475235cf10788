/*
 * Queues events while asleep and sends them once awake. dispatchEvent() decides between the two by
 * the sleep mark and the exclusion list, and the replay after wakeup() goes through it again.
 */
#include "appbase/component/sleep/SleepableDispatcher.h"

namespace tidewheel::component {

bool SleepableDispatcher::dispatchEvent(const Event& event) {
    if (!isSleeping() || haseEclusionToAlwaysDispatch(event.type()))
        return EventDispatcher::dispatchEvent(event);
    // The caller's event is only borrowed, so a copy is kept for later.
    _pendingEvents.push_back(event.clone());
    return true;
}

void SleepableDispatcher::wakeup() {
    if (!isSleeping())
        return;
    const Ref<SleepableDispatcher> self = this;
    // The mark must be cleared before the replay, or dispatchEvent() would queue each event again.
    // The children wake before the held events go out.
    Sleepable::wakeup();
    dispatchAllPendingEvents();
}

void SleepableDispatcher::dispose() {
    sleepableHelper() = {};
    _pendingEvents.clear();
}

QStringList SleepableDispatcher::exclusionsToAlwaysDispatch() const {
    return _exclusions ? *_exclusions : createDefaultExclusions();
}

void SleepableDispatcher::addExclusionsToAlwaysDispatch(const QStringList& types) {
    // Builds on the list in force, so the first change copies the defaults into _exclusions, and
    // from then on createDefaultExclusions() is not consulted.
    _exclusions = exclusionsToAlwaysDispatch() + types;
    _exclusions->removeDuplicates();
}

void SleepableDispatcher::removeExclusionsToAlwaysDispatch(const QStringList& types) {
    _exclusions = exclusionsToAlwaysDispatch();
    _exclusions->removeIf([&](const QString& type) { return types.contains(type); });
}

void SleepableDispatcher::dispatchAllPendingEvents() {
    // A listener may put the dispatcher back to sleep; the rest then waits for the next wake-up.
    while (!isSleeping() && !_pendingEvents.empty()) {
        // Taken off the queue before it is sent, so a listener that calls dispose() or sleep()
        // cannot disturb it.
        const auto event = std::move(_pendingEvents.front());
        _pendingEvents.pop_front();
        dispatchEvent(*event);
    }
}

}  // namespace tidewheel::component
