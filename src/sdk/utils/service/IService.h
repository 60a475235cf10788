#pragma once

// One call of one platform operation over one transport.
//
// Every transport hands back the same envelope, {type, execution: {data | error}}, or a failure record of its own.

#include "core/core/Error.h"
#include "sdk/utils/service/SDKServiceDefinition.h"

#include <functional>

namespace tidewheel::platform::sdk {

// Thrown by a transport that is called without an address, as happens when the configuration names no gateway.
class MissingAddressError : public Error {
public:
    using Error::Error;
};

class IService : public virtual Object {
public:
    // Receives the transport, whose `definition` and `data` are those of the call while the callback runs.
    using Callback = std::function<void(IService& service, const Value& answer)>;

    // Starts the call, which keeps itself alive. Only the local store answers before this returns.
    virtual void call() = 0;
    // The same, but a missing address is a failed call like any other, reported before this returns.
    void callOrFail();
    // One of SDKDataServiceType.
    virtual QString type() const = 0;

    // Empty without a definition.
    QString action() const { return _definition ? _definition->action() : QString(); }
    const std::optional<SDKServiceDefinition>& definition() const { return _definition; }
    void setDefinition(std::optional<SDKServiceDefinition> definition) { _definition = std::move(definition); }
    // The request record.
    const Value& data() const { return _data; }
    void setData(Value data) { _data = std::move(data); }
    void setResultCallback(Callback callback) { _resultCallback = std::move(callback); }
    void setErrorCallback(Callback callback) { _errorCallback = std::move(callback); }

protected:
    bool hasResultCallback() const { return bool(_resultCallback); }
    // Throws a usage error when nobody takes the result.
    void succeed(const Value& answer);
    void fail(const Value& failure);
    // Lets go of the request record, which others may still hold.
    void emptyData();

private:
    std::optional<SDKServiceDefinition> _definition;
    Value _data = Value::record();
    Callback _resultCallback;
    Callback _errorCallback;
};

// Readers of the answer envelope.
namespace envelope {

Value wrap(const Value& data);
// `execution.data`, or the top-level `data` of the reduced form.
Value data(const Value& answer);
// Whether `execution.error` is set.
bool hasExecutionError(const Value& answer);
// Whether the gateway itself refused: `execution.error`, or `data.error` in the reduced form.
bool isRefusal(const Value& answer);

}  // namespace envelope

}  // namespace tidewheel::platform::sdk
