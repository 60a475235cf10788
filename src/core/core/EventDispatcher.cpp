/*
 * Delivers an event along the eventParent() chain: from the root down to the target, then back up
 * if it bubbles. Each dispatcher keeps one list of listeners by priority, and notify() calls a
 * snapshot of the matching ones, so listeners may add, remove or dispatch meanwhile. Owners are
 * held weakly: a listener whose owner is gone is skipped, and cleared out at the next
 * addListener(). An exception from a listener is reported and delivery goes on.
 */
#include "core/core/EventDispatcher.h"

#include "core/core/Error.h"

#include <QScopedValueRollback>
#include <QVarLengthArray>

#include <algorithm>

namespace tidewheel::inline runtime {
namespace {

using Listeners = std::vector<std::shared_ptr<EventListener>>;

// A lambda's captures may own objects whose destructors come back to this list, so they die only once it is whole.
template <class Predicate>
void dropListeners(Listeners& listeners, Predicate matches) {
    Listeners dropped;
    std::copy_if(listeners.begin(), listeners.end(), std::back_inserter(dropped), matches);
    if (!dropped.empty())
        std::erase_if(listeners, matches);
}

}  // namespace

void detail::throwWrongEventClass(const Event& event) {
    throw Error("A listener of \"" + event.type() + "\" expects another class of event");
}

void EventDispatcher::addListener(EventListener listener) {
    dropListeners(_listeners, [](const auto& other) { return other->owner.expired(); });
    // A listener with a known id is ignored, so the first one keeps its priority and options.
    if (std::any_of(_listeners.begin(), _listeners.end(), [&](const auto& other) { return other->id == listener.id; }))
        return;
    // Finds the first lower priority, so equals stay in order of arrival: with 5, 0, 0 listed, a 3
    // goes second and another 0 goes last.
    const auto place = std::find_if(_listeners.begin(), _listeners.end(), [&](const auto& other) {
        return other->options.priority < listener.options.priority;
    });
    _listeners.insert(place, std::make_shared<EventListener>(std::move(listener)));
}

void EventDispatcher::removeListener(const ListenerId& id) {
    dropListeners(_listeners, [&](const auto& listener) { return listener->id == id; });
}

void EventDispatcher::removeEventListeners(const Object* owner) {
    // The copy keeps the loop valid, and each id alive, while removeListener() erases from the
    // real list.
    for (const auto& listener : Listeners(_listeners)) {
        if (listener->id.key.belongsTo(owner))
            removeListener(listener->id);
    }
}

bool EventDispatcher::hasEventListener(const QString& type) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [&](const auto& listener) { return listener->id.type == type && !listener->owner.expired(); });
}

bool EventDispatcher::willTrigger(const QString& type) const {
    return hasEventListener(type) || (eventParent() && eventParent()->willTrigger(type));
}

bool EventDispatcher::dispatchEvent(const Event& event) {
    const Ref<EventDispatcher> self = this;
    QVarLengthArray<Ref<EventDispatcher>, 16> ancestors;
    // The route is fixed and held before any listener runs, so a listener that moves or releases
    // an object does not change it.
    for (EventDispatcher* ancestor = eventParent(); ancestor; ancestor = ancestor->eventParent())
        ancestors.push_back(ancestor);

    // Starts with clear stop flags and puts the old state back at the end, so a listener may
    // dispatch the same event again without upsetting the outer delivery.
    const QScopedValueRollback outerDelivery(event._delivery, Event::Delivery{.target = this});
    // Ancestors are stored nearest first, hence the reverse walk: for a target in a panel on a
    // stage, stage, panel, target.
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
        (*ancestor)->notify(event, Event::Phase::Capturing);
    notify(event, Event::Phase::AtTarget);
    if (event.bubbles()) {
        for (const auto& ancestor : ancestors)
            ancestor->notify(event, Event::Phase::Bubbling);
    }
    return !event.isDefaultPrevented();
}

void EventDispatcher::notify(const Event& event, Event::Phase phase) {
    if (event._delivery.stopped)
        return;
    QVarLengthArray<std::shared_ptr<EventListener>, 8> snapshot;
    for (const auto& listener : _listeners) {
        // Capture listeners match in the capturing phase alone, so those on the target itself are
        // not called.
        if (listener->id.capture == (phase == Event::Phase::Capturing) && listener->id.type == event.type())
            snapshot.push_back(listener);
    }

    event._delivery.currentTarget = this;
    event._delivery.phase = phase;
    for (const auto& listener : snapshot) {
        // Holding the owner keeps it alive until its listener returns.
        const auto owner = listener->owner.lock();
        if (!owner)
            continue;
        if (listener->options.once) {
            // A nested dispatch may have spent it already.
            if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
                continue;
            // Removed before the call, so a nested dispatch cannot run it a second time.
            removeListener(listener->id);
        }
        guarded([&] { listener->call(event); });
        if (event._delivery.stoppedAtOnce)
            return;
    }
}

}  // namespace tidewheel::inline runtime
