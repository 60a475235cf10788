/*
 * Holds what the transports share: starting a call, passing its outcome to the result or error
 * callback, and reading the answer envelope. A subclass ends its call through succeed or fail.
 */
#include "sdk/utils/service/IService.h"

#include "sdk/utils/service/SDKError.h"

namespace tidewheel::platform::sdk {

// Only a missing address becomes a failure record; other exceptions reach the caller.
// DynamicService relies on this to move on to its next member.
void IService::callOrFail() {
    try {
        call();
    } catch (const MissingAddressError& error) {
        fail(Value::record({{"code", SDKError::CALL_FAILED}, {"description", error.message()}}));
    }
}

void IService::succeed(const Value& answer) {
    if (!_resultCallback)
        throw Error("ResultCallBack is null, are you missing something?");
    // The callback may drop the last outside reference to this transport.
    const Ref<IService> self = this;
    _resultCallback(*this, answer);
}

// Unlike a result, a failure without a callback is dropped silently.
void IService::fail(const Value& failure) {
    const Ref<IService> self = this;
    if (_errorCallback)
        _errorCallback(*this, failure);
}

// Clearing the old record in place would empty it for its other holders too.
void IService::emptyData() {
    _data = Value::record();
}

Value envelope::wrap(const Value& data) {
    return Value::record({{"execution", Value::record({{"data", data}})}});
}

Value envelope::data(const Value& answer) {
    return answer.has("execution") ? answer["execution"]["data"] : answer["data"];
}

bool envelope::hasExecutionError(const Value& answer) {
    return answer["execution"]["error"].isTruthy();
}

bool envelope::isRefusal(const Value& answer) {
    return hasExecutionError(answer) || answer["data"]["error"].isTruthy();
}

}  // namespace tidewheel::platform::sdk
