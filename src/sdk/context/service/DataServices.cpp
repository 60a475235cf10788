/*
 * Turns a definition and its values into a request, carries it over one transport or a chain of
 * them, and reports the outcome as one kind of event. The transport classes differ mainly in the
 * service they create; callbacks then lead through report(), which dispatches the result or the
 * error. The store class skips the transport and dispatches straight from send(). The dual class
 * runs two data services in turn and passes on the event that settles the call.
 */
#include "sdk/context/service/DataServices.h"

#include "sdk/utils/service/AmfService.h"
#include "sdk/utils/service/JsonService.h"
#include "sdk/utils/service/ShareObjectService.h"
#include "sdk/utils/service/XMLService.h"

namespace tidewheel::platform::sdk {

using DataEvent = BaseSDKDataServiceEvent;

void BaseDataService::call(const SDKServiceDefinition& definition, const ServiceValues& values) {
    // Keeps the object alive until send() returns, since a listener to an answer given inside the
    // call may drop the last other reference.
    const Ref<BaseDataService> self = this;
    send(definition, definition.buildServiceParams(values));
}

void TransportDataService::send(const SDKServiceDefinition& definition, const Value& request) {
    // Both callbacks hold this reference, so the data service lives as long as the transport keeps
    // them, even if the caller has let go of it.
    const Ref<TransportDataService> self = this;
    const Ref<IService> service = createService(definition, request);
    service->setDefinition(definition);
    service->setData(request);
    service->setResultCallback([self](IService& transport, const Value& answer) {
        self->report(DataEvent::DATA_RESULT, transport, envelope::data(answer));
    });
    service->setErrorCallback([self](IService& transport, const Value& failure) {
        self->report(DataEvent::DATA_ERROR, transport, self->readError(failure).error());
    });
    service->callOrFail();
}

void TransportDataService::report(const QString& type, const IService& service, const Value& outcome) {
    // For a chain the event names the member that is current when the outcome arrives, not the
    // chain itself. The chain must therefore have a current member by then.
    const auto* chain = dynamic_cast<const DynamicService*>(&service);
    const QString kind = chain ? chain->currentService()->type() : service.type();
    dispatchEvent(DataEvent(type, kind, *service.definition(), outcome, service.data()));
}

Ref<IService> BaseAmfDataService::createService(const SDKServiceDefinition& /*definition*/, const Value& /*request*/) {
    return make<AmfService>(session()->gateway());
}

Ref<IService> BaseJsonDataService::createService(const SDKServiceDefinition& /*definition*/, const Value& /*request*/) {
    return make<JsonService>(session()->gateway());
}

SDKError BaseJsonDataService::readError(const Value& failure) const {
    // Unwraps up to three layers. For execution: {data: {error: E}} the holder becomes the
    // execution record, then its data, and E is read. For {error: E} nothing is unwrapped before
    // E. When no layer has an error field, the innermost holder reached is itself taken as the
    // error.
    Value holder = failure.has("execution") ? failure["execution"] : failure;
    if (!holder.has("error") && holder["data"].isRecord())
        holder = holder["data"];
    return SDKError(holder.has("error") ? holder["error"] : holder);
}

void BaseXMLLocalDataService::send(const SDKServiceDefinition& definition, const Value& /*request*/) {
    // The request is replaced by an empty value, so the transport gets nothing to tell one request
    // from another.
    TransportDataService::send(definition, {});
}

Ref<IService> BaseXMLLocalDataService::createService(const SDKServiceDefinition& /*definition*/,
                                                     const Value& /*request*/) {
    return make<XMLLocalService>();
}

void BaseSharedObjectDataService::send(const SDKServiceDefinition& definition, const Value& request) {
    // Lookup and event both happen before send() returns, and the event carries an empty request
    // whatever was asked.
    const SDKCacheManagerParserResult outcome = read(definition, request);
    dispatchEvent(DataEvent(outcome.success() ? DataEvent::DATA_RESULT : DataEvent::DATA_ERROR, TYPE, definition,
                            outcome.result(), {}));
}

SDKCacheManagerParserResult BaseSharedObjectDataService::read(const SDKServiceDefinition& definition,
                                                              const Value& request) {
    return SDKCacheManagerParserResult::lookUp(*cacheManager(), definition, request);
}

Ref<DynamicService> BaseDynamicDataService::createDynamicService(const SDKServiceDefinition& definition,
                                                                 const Value& request) {
    const auto chain = make<DynamicService>();
    addServiceImplementations(*chain, definition, request);
    return chain;
}

Ref<IService> BaseDynamicDataService::createMember(Via via, const SDKServiceDefinition& definition) {
    if (via == Via::Store)
        return make<ShareObjectService>(cacheManager(), createParser(definition));
    if (via == Via::File)
        return make<XMLLocalService>();
    // JSON is used only when it is the session's default type; every other default leads to the
    // AMF service.
    if (session()->defaultOnlineDataServiceType() == SDKDataServiceType::JSON)
        return make<JsonService>(session()->gateway());
    return make<AmfService>(session()->gateway());
}

void BaseDynamicDataService::fillChain(DynamicService& chain, const SDKServiceDefinition& definition,
                                       ChainFailure failure, std::initializer_list<Via> members) {
    // The order of the members is the order in which they are added to the chain. With Store,
    // Online, File and ChainFailure::Online, the online member's type is set as the one whose
    // error counts, although File comes last. With Last no type is set.
    for (const Via via : members) {
        const Ref<IService> member = createMember(via, definition);
        chain.add(member);
        if (via == Via::Online && failure != ChainFailure::Last)
            chain.setDefaultServiceErrorClass(member->type());
    }
    // The error type was set in the loop for this case too, so it adds the early stop to what
    // Online does.
    if (failure == ChainFailure::StopAtRefusal)
        chain.stopAtRefusal();
}

void BaseDualDataService::send(const SDKServiceDefinition& definition, const Value& request) {
    // Held until forward() has the final event, because the caller may drop its reference while
    // the gateway or the store is still being asked.
    _keepAlive.hold(this);
    const auto online = make<BaseAmfDataService>(session());
    online->addEventListener(DataEvent::DATA_RESULT, this, &BaseDualDataService::forward);
    online->addEventListener(DataEvent::DATA_ERROR, this, &BaseDualDataService::onAmfDataError);
    online->send(definition, request);
}

void BaseDualDataService::onAmfDataError(const DataEvent& event) {
    // An answer can still follow a time-out. Without this line it would reach forward() as a
    // second outcome next to the store's.
    event.currentTarget()->removeEventListeners(this);
    const Ref<BaseDataService> store = createSharedObjectDataService();
    store->addEventListener(DataEvent::DATA_RESULT, this, &BaseDualDataService::forward);
    // The store's error is passed on as well, so when both ways fail the listeners get the store's
    // error and not the gateway's.
    store->addEventListener(DataEvent::DATA_ERROR, this, &BaseDualDataService::forward);
    store->send(event.serviceDefinition(), event.requestParams());
}

void BaseDualDataService::forward(const DataEvent& event) {
    // Ends the hold but keeps a local reference, so the object outlives the dispatch below even if
    // a listener lets go of it.
    const auto self = _keepAlive.release();
    event.currentTarget()->removeEventListeners(this);
    dispatchEvent(event);
}

}  // namespace tidewheel::platform::sdk
