/*
 * Carries the outcome of one data service call, together with the request that it answers.
 */
#include "sdk/context/service/SDKServiceEvents.h"

#include "sdk/context/manager/cache/ISDKCacheManager.h"

namespace tidewheel::platform::sdk {

BaseSDKDataServiceEvent::BaseSDKDataServiceEvent(const QString& type, QString kind, SDKServiceDefinition definition,
                                                 Value outcome, Value requestParams)
    : EventKind(type), _kind(std::move(kind)), _definition(std::move(definition)),
      _requestParams(std::move(requestParams)) {
    // The type decides what the outcome is: a result for DATA_RESULT, error data for any other
    // type. The other member keeps its default.
    if (type == DATA_RESULT)
        _result = std::move(outcome);
    else
        _error = SDKError(std::move(outcome));
}

Value BaseSDKDataServiceEvent::requestParams() const {
    // An answer from the store has its request saved inside the record, and that one counts rather
    // than the constructor's.
    return isFromStore() ? _result[ISDKCacheManager::REQUEST_PARAMS] : _requestParams;
}

}  // namespace tidewheel::platform::sdk
