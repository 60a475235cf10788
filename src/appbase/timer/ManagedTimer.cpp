/*
 * Files timers in two process-wide lists, running and paused, so that whole groups can be paused
 * and resumed together. start(), stop(), pause() and resume() go through changeState(), which
 * makes the change and then refiles the timer by its new state. The lists own their timers, so a
 * running time-out needs no other owner. A time-out is a timer with one repeat that gives up its
 * closure when it completes.
 */
#include "appbase/timer/ManagedTimer.h"

#include "core/core/Error.h"

namespace tidewheel::timer {

namespace {

struct Lists {
    ManagedTimer::List active;
    ManagedTimer::List paused;
};

Lists& lists() {
    static Immortal<Lists> lists;
    return *lists;
}

// Does nothing when the list already agrees, so a timer that stays in a state keeps its place in
// the order.
void setListed(ManagedTimer::List& list, ManagedTimer* timer, bool listed) {
    const auto place = std::find(list.begin(), list.end(), timer);
    if (listed && place == list.end())
        list.emplace_back(timer);
    else if (!listed && place != list.end())
        list.erase(place);
}

[[noreturn]] void refuse(const QString& operation) {
    throw Error(operation + " denied. ManagedTimeoutTimer manages events internally to ensure no memory leak");
}

}  // namespace

ManagedTimer::List ManagedTimer::activeTimers() {
    return lists().active;
}

ManagedTimer::List ManagedTimer::pausedTimers() {
    return lists().paused;
}

void ManagedTimer::pauseAll(const QStringList& sparedGroups) {
    // The loop needs the snapshot, because pause() removes the timer from the live list.
    for (const auto& timer : activeTimers()) {
        if (!timer->isSpared(sparedGroups))
            timer->pause();
    }
}

void ManagedTimer::pauseGroups(const QStringList& groups) {
    for (const auto& timer : activeTimers()) {
        if (groups.contains(timer->group()))
            timer->pause();
    }
}

void ManagedTimer::resumeAll(const QStringList& sparedGroups) {
    for (const auto& timer : pausedTimers()) {
        if (!timer->isSpared(sparedGroups))
            timer->resume();
    }
}

void ManagedTimer::resumeGroups(const QStringList& groups) {
    for (const auto& timer : pausedTimers()) {
        if (groups.contains(timer->group()))
            timer->resume();
    }
}

void ManagedTimer::start() {
    changeState([this] { Timer::start(); });
}

void ManagedTimer::stop() {
    changeState([this] { Timer::stop(); });
}

void ManagedTimer::pause() {
    changeState([this] { Timer::pause(); });
}

void ManagedTimer::resume() {
    changeState([this] { Timer::resume(); });
}

bool ManagedTimer::isSpared(const QStringList& sparedGroups) const {
    // An empty name in the list does not spare timers without a group. pauseGroups() and
    // resumeGroups() skip this check, so they reach even the default exclusion group when it is
    // named.
    return _group == DEFAULT_EXCLUSION_GROUP || (!_group.isEmpty() && sparedGroups.contains(_group));
}

void ManagedTimer::changeState(const std::function<void()>& change) {
    const Ref<ManagedTimer> self = this;  // The lists may be its only owners.
    change();
    setListed(lists().active, this, running());
    setListed(lists().paused, this, isPaused());
}

ManagedTimeoutTimer::ManagedTimeoutTimer(std::function<void()> closure, double delay)
    : ManagedTimer(delay, 1, MANAGED_TIMEOUT_GROUP) {
    // The qualified call is needed: this class's own addListener() throws.
    ManagedTimer::addListener({.id = {TimerEvent::TIMER_COMPLETE, ListenerKey(this, &ManagedTimeoutTimer::onComplete)},
                               .owner = this,
                               .call = [this](const Event&) { onComplete(); }});
    setTimeout(std::move(closure), delay);
}

void ManagedTimeoutTimer::setTimeout(std::function<void()> closure, double delay) {
    // Keeps the timer alive between leaving the lists and being started again.
    const Ref<ManagedTimeoutTimer> self = this;
    // Runs before the check below, so an empty closure still cancels the pending call.
    clearTimeout();
    if (!closure)
        return;
    _closure = std::move(closure);
    setDelay(delay);
    start();
}

void ManagedTimeoutTimer::clearTimeout() {
    // The old closure dies after reset(), so destructors of its captures find the timer already
    // reset.
    const auto dropped = std::exchange(_closure, nullptr);
    reset();
}

void ManagedTimeoutTimer::addListener(EventListener) {
    refuse("addEventListener");
}

void ManagedTimeoutTimer::removeListener(const ListenerId&) {
    refuse("removeEventListener");
}

void ManagedTimeoutTimer::onComplete() {
    // Taken out before the call, so the closure may call setTimeout() on this same timer without
    // destroying itself while it runs.
    if (const auto closure = std::exchange(_closure, nullptr))
        closure();
}

Ref<ManagedTimeoutTimer> setManagedTimeout(std::function<void()> closure, double delay) {
    return make<ManagedTimeoutTimer>(std::move(closure), delay);
}

}  // namespace tidewheel::timer
