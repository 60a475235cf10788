#pragma once

// Synchronous, re-entrant event dispatch to weak listeners.
//
// A dispatch walks a snapshot of the listeners, by priority and then in order of registration: one added meanwhile
// misses the event, one removed meanwhile still hears it. The sender and the listener's owner are held until the
// call returns. A listener's exception becomes an uncaught error; it reaches neither the sender nor the next listener.

#include "core/core/Event.h"
#include "core/core/Listener.h"

#include <vector>

namespace tidewheel::inline runtime {

struct ListenOptions {
    int priority = 0;      // higher first
    bool capture = false;  // hear the event on its way down to the target, not at the target or on its way up
    bool once = false;     // removed just before its first call
};

// Names one registration; keep it to remove a lambda.
struct ListenerId {
    QString type;
    ListenerKey key;
    bool capture = false;

    bool operator==(const ListenerId&) const = default;
};

struct EventListener {
    ListenerId id;
    Weak<const Object> owner;
    ListenOptions options;
    std::function<void(const Event&)> call;
};

namespace detail {

// The event class that a method or lambda takes.
template <class Function>
struct EventTakenBy : EventTakenBy<decltype(&Function::operator())> {};
template <class Result, class Class, class Argument>
struct EventTakenBy<Result (Class::*)(Argument)> : std::remove_cvref<Argument> {};
template <class Result, class Class, class Argument>
struct EventTakenBy<Result (Class::*)(Argument) const> : std::remove_cvref<Argument> {};
template <class Result, class Class>
struct EventTakenBy<Result (Class::*)()> : std::type_identity<Event> {};
template <class Result, class Class>
struct EventTakenBy<Result (Class::*)() const> : std::type_identity<Event> {};

[[noreturn]] void throwWrongEventClass(const Event& event);

}  // namespace detail

class EventDispatcher : public virtual Object {
public:
    // `function` is a method of `owner`, or a lambda that may safely capture the owner's `this`. It takes a const
    // reference to the event's class, or nothing. It ends with its owner; the same method added twice is one listener.
    template <class Owner, class Function>
    ListenerId addEventListener(const QString& type, Owner* owner, Function function, ListenOptions options = {}) {
        const ListenerId id{type, ListenerKey(owner, function), options.capture};
        auto call = [owner, function = std::move(function)](const Event& event) mutable {
            const auto* typed = dynamic_cast<const typename detail::EventTakenBy<Function>::type*>(&event);
            if (!typed)
                detail::throwWrongEventClass(event);
            callListener(owner, function, *typed);
        };
        addListener({id, owner, options, std::move(call)});
        return id;
    }

    template <class Method>
    void removeEventListener(const QString& type, const Object* owner, Method method,
                             ListenOptions options = {}) requires std::is_member_function_pointer_v<Method> {
        removeListener({type, ListenerKey(owner, method), options.capture});
    }

    void removeEventListener(const ListenerId& id) { removeListener(id); }

    // Removes every listener of `owner`, whatever its type.
    void removeEventListeners(const Object* owner);

    // Exact at every instant: listeners whose owner is gone do not count.
    virtual bool hasEventListener(const QString& type) const;
    // Whether this object or one of its ancestors has a listener.
    bool willTrigger(const QString& type) const;

    // False when a listener prevented the default. A listener may send on the very event it is hearing.
    virtual bool dispatchEvent(const Event& event);

protected:
    // Every addition and removal goes through these two.
    virtual void addListener(EventListener listener);
    virtual void removeListener(const ListenerId& id);

    // The next object on the path along which events are captured and bubble.
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    void notify(const Event& event, Event::Phase phase);

    std::vector<std::shared_ptr<EventListener>> _listeners;
};

}  // namespace tidewheel::inline runtime
