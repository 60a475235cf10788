#pragma once

// The view through which every failure record is read, whether the gateway or a transport made it.

#include "core/core/Value.h"

namespace tidewheel::platform::sdk {

class SDKError {
public:
    static constexpr auto INVALID_TOKEN_CREDENTIAL_EXCEPTION = "InvalidTokenCredentialException";
    static constexpr auto CALL_FAILED = "NetConnection.Call.Failed";
    static constexpr auto CALL_TIMEOUT = "Call.Timeout";
    static constexpr auto CALL_NO_DEFINITION = "Call.NoDefinition";

    // Any value will do: a failure without a record reads as its text form.
    explicit SDKError(Value error = {}) : _error(std::move(error)) {}

    // The error inside an answer envelope, or the record itself when it is no envelope.
    static SDKError fromAnswer(const Value& answer);
    // A new failure record: {type} or {type, message}.
    static Value record(const QString& type, const QString& message = {});

    const Value& error() const { return _error; }
    QString type() const;
    // May quote the request: never log it.
    QString message() const;
    Value parameters() const;
    int code() const;
    // Whether the gateway answered with HTTP status 503.
    bool isTemporaryUnavailable() const;
    QString toString() const;

private:
    QString firstPresent(const QString& name, const QString& alternative) const;

    Value _error;
};

}  // namespace tidewheel::platform::sdk
