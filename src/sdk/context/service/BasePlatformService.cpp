/*
 * Carries an operation from request to event. The route picks a store or online data service,
 * whose result or error comes back to onDataResult or onDataError with the call's id. Both end the
 * call first, then send a completion or an exception event; a result may afterwards be written to
 * the cache. A family supplies the two factories and can override the routing, the dispatching and
 * the caching.
 */
#include "sdk/context/service/BasePlatformService.h"

#include "sdk/utils/SDKLogger.h"
#include "sdk/utils/Utils.h"

namespace tidewheel::platform::sdk {

using DataEvent = BaseSDKDataServiceEvent;

namespace {

// One counter serves all services, so two of them never hold the same id; the first is 1.
CallId newCallId() {
    static quint64 last = 0;
    return CallId(++last);
}

}  // namespace

BasePlatformService::BasePlatformService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager)
    : _session(std::move(session)), _cacheManager(std::move(cacheManager)), _nextCallId(newCallId()) {}

// Hands out the id that nextCallId() has been showing and reserves a fresh one. If 5 was reserved,
// this call gets 5 and the next gets 6, or more when other services took ids in between.
CallId BasePlatformService::takeCallId() {
    return std::exchange(_nextCallId, newCallId());
}

void BasePlatformService::callBusy(const SDKServiceDefinition& definition, const ServiceValues& values) {
    // Taken before SERVICE_BUSY goes out, because a listener to that event may start another call
    // on this service and would get this id.
    const CallId callId = takeCallId();
    serviceBusy(definition);
    call(definition, values, callId);
}

void BasePlatformService::call(const SDKServiceDefinition& definition, const ServiceValues& values, CallId callId) {
    const Ref<BaseDataService> dataService = getDataServiceImpl(definition, values);
    // Each listener holds its own copy of the id, so overlapping calls of one operation are told
    // apart. Both must be in place before the call below, which the store answers before it
    // returns.
    dataService->addEventListener(DataEvent::DATA_RESULT, this,
                                  [this, callId](const DataEvent& event) { onDataResult(event, callId); });
    dataService->addEventListener(DataEvent::DATA_ERROR, this,
                                  [this, callId](const DataEvent& event) { onDataError(event, callId); });
    dataService->call(definition, values);
}

QString BasePlatformService::route(const SDKServiceDefinition& definition, const ServiceValues& values) {
    // The store is chosen only if all three hold: no web mode, no need for a connection, and an
    // entry under the key. Otherwise the session's online type is used.
    const bool fromStore =
        isCacheable() && !definition.requireConnection() && _cacheManager->has(generateCacheKey(definition, values));
    return fromStore ? SDKDataServiceType::SOL : onlineType();
}

Ref<BaseDataService> BasePlatformService::getDataServiceImpl(const SDKServiceDefinition& definition,
                                                             const ServiceValues& values) {
    const Ref<BaseDataService> dataService = dataServiceFactory()->create(route(definition, values));
    sdkLog().info("getDataServiceImpl using {0} {1} isServiceInCache: {2}", classNameOf(*dataService),
                  definition.toString(), _cacheManager->has(generateCacheKey(definition, values)));
    return dataService;
}

QString BasePlatformService::generateCacheKey(const SDKServiceDefinition& definition,
                                              const ServiceValues& values) const {
    return ISDKCacheManager::generateCacheKey(definition, values);
}

void BasePlatformService::onDataResult(const DataEvent& dataEvent, CallId callId) {
    // The busy mark goes before the completion is sent, so a listener to the completion no longer
    // finds this call marked.
    endCall(dataEvent);
    // An operation unknown to the factory sends no completion, but its answer can still be stored
    // below.
    if (const auto completion = serviceEventFactory()->create(dataEvent)) {
        completion->setCallId(callId);
        dispatchSdkResultEvent(*completion);
    }
    // Only records are stored. The key is the plain one, so an override of generateCacheKey
    // changes where the default route looks but not where answers are put.
    if (cacheResult(dataEvent) && dataEvent.result().isRecord()) {
        const Value request = dataEvent.requestParams();
        _cacheManager->storeAnswer(ISDKCacheManager::generateCacheKey(dataEvent.serviceDefinition(), request),
                                   storedForm(dataEvent.result()), request);
    }
}

bool BasePlatformService::cacheResult(const DataEvent& dataEvent) {
    return isCacheable() && dataEvent.isOnline() && !dataEvent.serviceDefinition().requireConnection();
}

void BasePlatformService::onDataError(const DataEvent& dataEvent, CallId callId) {
    endCall(dataEvent);
    const SDKError& error = dataEvent.error();
    sdkLog().error("onDataError {0}", error.type());

    SDKExceptionEvent exception(exceptionType(dataEvent), error);
    exception.setCallId(callId);
    if (exception.type() == SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION)
        sdkLog().warn("onDataError Required Connection and failed call! {0} is unavailable {1}",
                      dataEvent.serviceDefinition().toString(), error.isTemporaryUnavailable());
    dispatchSdkErrorEvent(exception);
}

QString BasePlatformService::exceptionType(const DataEvent& dataEvent) const {
    const QString type = dataEvent.error().type();
    // A time-out counts as a lost connection for every operation, a failed call only for one that
    // requires a connection.
    if (type == SDKError::CALL_TIMEOUT ||
        (type == SDKError::CALL_FAILED && dataEvent.serviceDefinition().requireConnection()))
        return SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION;
    const QString lowered = GlobalUtils::firstLetterToLowerCase(type);
    // An error type Foo is sent as foo if somebody listens for foo at this moment, and as the
    // unknown exception otherwise, so that a failure without a listener of its own still reaches
    // the general ones.
    return hasEventListener(lowered) ? lowered : SDKExceptionEvent::UNKNOWN_EXCEPTION;
}

void BasePlatformService::endCall(const DataEvent& dataEvent) {
    // An answer may still follow a time-out; the call has had its outcome by then.
    dataEvent.currentTarget()->removeEventListeners(this);
    // An action can be listed twice. With two busy calls of it, each ending takes out one mark and
    // sends one event; a call made without a mark finds none of its own to remove.
    if (_busyActions.removeOne(dataEvent.serviceDefinition().action()))
        dispatchEvent(SDKServiceEvent(SDKServiceEvent::SERVICE_NOT_BUSY_ANYMORE));
}

void BasePlatformService::serviceBusy(const SDKServiceDefinition& definition) {
    _busyActions.append(definition.action());
    dispatchEvent(SDKServiceEvent(SDKServiceEvent::SERVICE_BUSY));
}

// Made on first use, because the constructor of this base cannot reach the family's override.
const Ref<ISDKDataServiceFactory>& BasePlatformService::dataServiceFactory() {
    if (!_dataServiceFactory)
        _dataServiceFactory = createDataServiceFactory();
    return _dataServiceFactory;
}

const Ref<ISDKServiceEventFactory>& BasePlatformService::serviceEventFactory() {
    if (!_serviceEventFactory)
        _serviceEventFactory = createServiceEventFactory();
    return _serviceEventFactory;
}

}  // namespace tidewheel::platform::sdk
