/*
 * Sends tracking messages to whoever listens on one shared dispatcher. track() wraps the message
 * and level in an event and dispatches it at once. Nothing is queued, so a request made before a
 * listener is added is not delivered to it later.
 */
#pragma once

// A game's tracking requests, which its base passes to the host.

#include "core/core/EventDispatcher.h"

namespace tidewheel::cubbyhub {

class SDKTrackingEvent : public EventKind<SDKTrackingEvent> {
public:
    static constexpr auto TRACK = "TRACK";

    SDKTrackingEvent(QString type, QString message, int level)
        : EventKind(std::move(type)), _message(std::move(message)), _level(level) {}

    const QString& message() const { return _message; }
    int level() const { return _level; }

private:
    QString _message;
    int _level;
};

class SDKTracking {
public:
    static constexpr auto LOADING_LEVEL = "LOADING_LEVEL";
    static constexpr auto STARTING_LEVEL = "STARTING_LEVEL";
    static constexpr auto FINISHING_LEVEL = "FINISHING_LEVEL";

    SDKTracking() = delete;

    static void track(const QString& message, int level) {
        getInstance().dispatchEvent(SDKTrackingEvent(SDKTrackingEvent::TRACK, message, level));
    }

    // For the SDK, not for game code.
    static EventDispatcher& getInstance() {
        // Created on the first call, whether that comes from track() or from someone adding a
        // listener, so neither has to come first.
        static Immortal<Ref<EventDispatcher>> dispatcher(make<EventDispatcher>());
        return **dispatcher;
    }
    static void clean() {}
};

}  // namespace tidewheel::cubbyhub
