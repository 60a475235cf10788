/*
 * Names the states, statuses and event types of a context and defines the events that carry them.
 * A state says which request the context is in and a status how far that request has come, and the
 * two change events report these separately, with the old value beside the new one.
 */
#pragma once

// The states of a platform context and the events that report them.

#include "core/core/Event.h"

namespace tidewheel::platform::sdk {

// These are plain character pointers. Compare them through a QString, as the context does, because
// == between two pointers compares addresses.
struct SDKContextStates {
    static constexpr auto INITIALIZE = "initialize";
    static constexpr auto START = "start";
    static constexpr auto FINISH = "finish";
    static constexpr auto DESTROY = "destroy";
    // SDKContext ends a failure like its other requests, as this state with the status COMPLETED.
    static constexpr auto FAIL = "fail";
    // SDKContext uses this as the key of its deferred calls; resuming does not make it the current
    // state.
    static constexpr auto RESUME = "resume";
    static constexpr auto PAUSE = "pause";
};

struct SDKContextStatus {
    static constexpr auto REQUESTED = "requested";
    static constexpr auto COMPLETED = "completed";
    static constexpr auto PROCESSING = "processing";
    static constexpr auto FAILED = "failed";
};

// Carries no context of its own; a listener gets it from currentTarget().
class SDKContextEvent : public EventKind<SDKContextEvent> {
public:
    static constexpr auto INITIALIZED = "initialized";
    static constexpr auto DESTROYED = "destroyed";
    static constexpr auto STARTED = "started";
    static constexpr auto FINISHED = "finished";
    static constexpr auto RESUMED = "resumed";
    static constexpr auto PAUSED = "paused";
    static constexpr auto BACKED = "backed";
    static constexpr auto FAILED = "failed";
    static constexpr auto SYNCH_COMPLETED = "synchCompleted";
    // Also sent when the replay has failed, so it means that the attempt is over.
    static constexpr auto OFFLINE_SYNCH_COMPLETED = "offlineSynchCompleted";
    static constexpr auto ONLINE_SYNCH_COMPLETED = "onlineSynchCompleted";
    static constexpr auto PROFILE_GET_ALL_SYNCH_COMPLETED = "profileGetAllSynchCompleted";
    static constexpr auto GUEST_DATA_NEED_SYNCH = "guestDataNeedSynch";

    using EventKind::EventKind;
};

class SDKContextStateEvent : public EventKind<SDKContextStateEvent> {
public:
    static constexpr auto STATE_CHANGED = "stateChanged";

    SDKContextStateEvent(const QString& type, QString currentState, QString previousState)
        : EventKind(type), _currentState(std::move(currentState)), _previousState(std::move(previousState)) {}

    const QString& currentState() const { return _currentState; }
    // Empty on the first change.
    const QString& previousState() const { return _previousState; }

private:
    // Copies, so the event keeps its values even if a listener moves the context on.
    QString _currentState;
    QString _previousState;
};

// Sent after the state event when both values change, and alone when a request only advances
// within its state.
class SDKContextStatusEvent : public EventKind<SDKContextStatusEvent> {
public:
    static constexpr auto STATUS_CHANGED = "statusChanged";

    SDKContextStatusEvent(const QString& type, QString currentStatus, QString previousStatus)
        : EventKind(type), _currentStatus(std::move(currentStatus)), _previousStatus(std::move(previousStatus)) {}

    const QString& currentStatus() const { return _currentStatus; }
    // Empty on the first change.
    const QString& previousStatus() const { return _previousStatus; }

private:
    QString _currentStatus;
    QString _previousStatus;
};

}  // namespace tidewheel::platform::sdk
