#pragma once

// The events that every service family shares.

#include "core/core/Event.h"
#include "sdk/utils/service/SDKError.h"
#include "sdk/utils/service/SDKServiceDefinition.h"

namespace tidewheel::platform::sdk {

// Tells one call of a family service from all others. A service is shared and its events reach every listener, so a
// caller who wants only its own answer notes `nextCallId()` just before it calls and compares it with `callId()`.
enum class CallId : quint64 { None };

// The end of one call: the base of every family's completion events and of the exception event.
class SDKServiceCallEvent : public EventKind<SDKServiceCallEvent> {
public:
    using EventKind::EventKind;

    CallId callId() const { return _callId; }
    void setCallId(CallId callId) { _callId = callId; }

private:
    CallId _callId = CallId::None;
};

// A failed call. Any other error type of the gateway is sent too, its first letter lowered, while somebody listens.
class SDKExceptionEvent : public EventKind<SDKExceptionEvent, SDKServiceCallEvent> {
public:
    static constexpr auto ACCOUNT_ALREADY_EXIST_EXCEPTION = "accountAlreadyExistException";
    static constexpr auto ACCOUNT_NOT_FOUND_EXCEPTION = "accountNotFoundException";
    static constexpr auto INVALID_PASSWORD_EXCEPTION = "invalidPasswordException";
    static constexpr auto MAX_PROFILE_LIMIT_EXCEPTION = "maxProfileLimitException";
    static constexpr auto CONNECTION_REQUIRED_EXCEPTION = "connectionRequiredException";
    static constexpr auto UNKNOWN_EXCEPTION = "unknownException";

    SDKExceptionEvent(const QString& type, SDKError error) : EventKind(type), _error(std::move(error)) {}

    const SDKError& error() const { return _error; }

private:
    SDKError _error;
};

class SDKServiceEvent : public EventKind<SDKServiceEvent> {
public:
    static constexpr auto SERVICE_BUSY = "serviceBusy";
    static constexpr auto SERVICE_NOT_BUSY_ANYMORE = "serviceNotBusyAnymore";

    using EventKind::EventKind;
};

// The outcome of a data service's call, before a family has made anything of it.
class BaseSDKDataServiceEvent : public EventKind<BaseSDKDataServiceEvent> {
public:
    static constexpr auto DATA_RESULT = "dataResult";
    static constexpr auto DATA_ERROR = "dataError";

    // `outcome` is the answer's data for DATA_RESULT and the failure record for DATA_ERROR.
    BaseSDKDataServiceEvent(const QString& type, QString kind, SDKServiceDefinition definition, Value outcome,
                            Value requestParams);

    // The transport that answered, or that was tried last: AMF, JSON, SOL or XML of SDKDataServiceType.
    const QString& kind() const { return _kind; }
    bool isAmf() const { return _kind == SDKDataServiceType::AMF; }
    bool isOnline() const { return SDKDataServiceType::ONLINE_DATA_SERVICE_TYPES.contains(_kind); }
    bool isFromStore() const { return _kind == SDKDataServiceType::SOL; }

    const SDKServiceDefinition& serviceDefinition() const { return _definition; }
    const Value& result() const { return _result; }
    const SDKError& error() const { return _error; }
    // The request record that was sent. An answer from the store shows the one that it was stored with, if any.
    Value requestParams() const;

private:
    QString _kind;
    SDKServiceDefinition _definition;
    Value _result;
    SDKError _error;
    Value _requestParams;
};

}  // namespace tidewheel::platform::sdk
