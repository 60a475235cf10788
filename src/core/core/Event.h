#pragma once

// Events are values: made on the stack, passed as const references, and cloned by whoever wants to hold one.

#include "core/core/Object.h"

#include <QString>

namespace tidewheel::inline runtime {

class EventDispatcher;

class Event {
public:
    static constexpr auto ACTIVATE = "activate";
    static constexpr auto ADDED = "added";
    static constexpr auto ADDED_TO_STAGE = "addedToStage";
    static constexpr auto CANCEL = "cancel";
    static constexpr auto CHANGE = "change";
    static constexpr auto CLOSE = "close";
    static constexpr auto COMPLETE = "complete";
    static constexpr auto DEACTIVATE = "deactivate";
    static constexpr auto ENTER_FRAME = "enterFrame";
    static constexpr auto EXITING = "exiting";
    static constexpr auto INIT = "init";
    static constexpr auto OPEN = "open";
    static constexpr auto REMOVED = "removed";
    static constexpr auto REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr auto RESIZE = "resize";
    static constexpr auto SELECT = "select";
    static constexpr auto SOUND_COMPLETE = "soundComplete";

    enum class Phase { Capturing, AtTarget, Bubbling };

    struct Options {
        bool bubbles;
        bool cancelable;
    };

    explicit Event(QString type, Options options = {}) : _type(std::move(type)), _options(options) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    // A copy with its payload, to hold and send again.
    std::shared_ptr<Event> clone() const;

    const QString& type() const { return _type; }
    bool bubbles() const { return _options.bubbles; }
    bool cancelable() const { return _options.cancelable; }

    // These three have a meaning only while the event is being dispatched.
    EventDispatcher* target() const { return _delivery.target; }
    EventDispatcher* currentTarget() const { return _delivery.currentTarget; }
    Phase phase() const { return _delivery.phase; }

    // The listeners of the current target still hear the event; no further object does.
    void stopPropagation() const { _delivery.stopped = true; }
    void stopImmediatePropagation() const { _delivery.stopped = _delivery.stoppedAtOnce = true; }
    void preventDefault() const { _defaultPrevented = _options.cancelable; }
    bool isDefaultPrevented() const { return _defaultPrevented; }

protected:
    virtual std::shared_ptr<Event> copy() const { return std::make_shared<Event>(*this); }

private:
    friend class EventDispatcher;

    struct Delivery {
        EventDispatcher* target = nullptr;
        EventDispatcher* currentTarget = nullptr;
        Phase phase = Phase::AtTarget;
        bool stopped = false;
        bool stoppedAtOnce = false;
    };

    QString _type;
    Options _options;
    mutable Delivery _delivery;
    mutable bool _defaultPrevented = false;
};

// The base of every event class, which makes it clonable: `class RewardEvent : public EventKind<RewardEvent>`,
// or `EventKind<LevelEvent, GameEvent>` to extend another. Its constructors are those of the base.
template <class Self, class Base = Event>
class EventKind : public Base {
public:
    using Base::Base;

protected:
    std::shared_ptr<Event> copy() const override { return std::make_shared<Self>(static_cast<const Self&>(*this)); }
};

// A failure, with a text for the log.
class ErrorEvent : public EventKind<ErrorEvent> {
public:
    static constexpr auto ERROR = "error";
    static constexpr auto IO_ERROR = "ioError";
    static constexpr auto SECURITY_ERROR = "securityError";

    ErrorEvent(QString type, QString text) : EventKind(std::move(type)), _text(std::move(text)) {}

    const QString& text() const { return _text; }

private:
    QString _text;
};

class ProgressEvent : public EventKind<ProgressEvent> {
public:
    static constexpr auto PROGRESS = "progress";

    ProgressEvent(QString type, qint64 bytesLoaded, qint64 bytesTotal)
        : EventKind(std::move(type)), _bytesLoaded(bytesLoaded), _bytesTotal(bytesTotal) {}

    qint64 bytesLoaded() const { return _bytesLoaded; }
    // 0 while it is not known.
    qint64 bytesTotal() const { return _bytesTotal; }

private:
    qint64 _bytesLoaded;
    qint64 _bytesTotal;
};

}  // namespace tidewheel::inline runtime
