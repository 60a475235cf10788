#pragma once

// What all service families share: the choice of a transport, the busy marks, the caching of online answers and the
// mapping of failures to exception events.
//
// A service answers only by events, and the store answers inside the call: listen first.

#include "sdk/context/service/DataServices.h"

#include <map>
#include <memory>
#include <typeindex>

namespace tidewheel::platform::sdk {

// Turns a DATA_RESULT into the family's completion event.
class ISDKServiceEventFactory : public virtual Object {
public:
    // Null for an operation that the family does not know.
    virtual std::unique_ptr<SDKServiceCallEvent> create(const BaseSDKDataServiceEvent& dataEvent) = 0;
};

class BasePlatformService : public EventDispatcher {
public:
    BasePlatformService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager);

    // The identity that the next operation called on this service will have, and its last event will carry.
    CallId nextCallId() const { return _nextCallId; }

protected:
    // Makes one call; most operations of a family are this one line.
    void call(const SDKServiceDefinition& definition, const ServiceValues& values) {
        call(definition, values, takeCallId());
    }
    // The same between SERVICE_BUSY and SERVICE_NOT_BUSY_ANYMORE.
    void callBusy(const SDKServiceDefinition& definition, const ServiceValues& values);
    // For an operation that sends events before its call: a listener could otherwise take the identity.
    CallId takeCallId();
    void call(const SDKServiceDefinition& definition, const ServiceValues& values, CallId callId);

    // The kind of data service (one of SDKDataServiceType) for a call. By default the store when it holds the answer
    // and may give it, else the gateway.
    virtual QString route(const SDKServiceDefinition& definition, const ServiceValues& values);
    virtual Ref<BaseDataService> getDataServiceImpl(const SDKServiceDefinition& definition,
                                                    const ServiceValues& values);
    // The key that the default route looks for.
    virtual QString generateCacheKey(const SDKServiceDefinition& definition, const ServiceValues& values) const;

    // Sends a completion. Override it for work that listeners must find done.
    virtual void dispatchSdkResultEvent(const SDKServiceCallEvent& event) { dispatchEvent(event); }
    virtual void dispatchSdkErrorEvent(const SDKExceptionEvent& event) { dispatchEvent(event); }
    // Whether to store the answer, asked after its completion went out. By default yes for an online answer, outside
    // web mode, of an operation that needs no connection.
    virtual bool cacheResult(const BaseSDKDataServiceEvent& dataEvent);
    // What of an answer is stored. Return a copy to keep a field out of the store.
    virtual Value storedForm(const Value& answer) const { return answer; }

    virtual Ref<ISDKDataServiceFactory> createDataServiceFactory() = 0;
    virtual Ref<ISDKServiceEventFactory> createServiceEventFactory() = 0;
    const Ref<ISDKDataServiceFactory>& dataServiceFactory();
    const Ref<ISDKServiceEventFactory>& serviceEventFactory();

    const Ref<ISDKSession>& session() const { return _session; }
    const Ref<ISDKCacheManager>& cacheManager() const { return _cacheManager; }
    bool isCacheable() const { return !_session->isWebMode(); }
    // The session's values as requests carry them.
    QString onlineType() const { return _session->defaultOnlineDataServiceType(); }
    QString applicationKey() const { return _session->applicationKey(); }
    QString accountToken() const { return _session->accountToken()->token(); }
    QString profileToken() const { return _session->profileToken()->token(); }

private:
    void serviceBusy(const SDKServiceDefinition& definition);
    void onDataResult(const BaseSDKDataServiceEvent& dataEvent, CallId callId);
    void onDataError(const BaseSDKDataServiceEvent& dataEvent, CallId callId);
    void endCall(const BaseSDKDataServiceEvent& dataEvent);
    QString exceptionType(const BaseSDKDataServiceEvent& dataEvent) const;

    Ref<ISDKSession> _session;
    Ref<ISDKCacheManager> _cacheManager;
    Ref<ISDKDataServiceFactory> _dataServiceFactory;
    Ref<ISDKServiceEventFactory> _serviceEventFactory;
    CallId _nextCallId;
    QStringList _busyActions;
};

// A service that is only a holder of sub-services, one for each type.
class SDKPlatformDynamicService : public EventDispatcher {
protected:
    // The first registration for a type stays.
    template <class Service>
    void addModelImpl(Ref<Service> service) {
        _services.try_emplace(typeid(Service), std::move(service));
    }
    template <class Service>
    Ref<Service> getModelImpl() const {
        const auto found = _services.find(typeid(Service));
        return found == _services.end() ? nullptr : as<Service>(found->second);
    }
    template <class Service>
    bool hasModelImpl() const {
        return _services.contains(typeid(Service));
    }
    // The sub-service of that type; `create` makes it on first use.
    template <class Service, class Create>
    Ref<Service> obtain(Create create) {
        if (!hasModelImpl<Service>())
            addModelImpl<Service>(create());
        return getModelImpl<Service>();
    }

private:
    std::map<std::type_index, Ref<EventDispatcher>> _services;
};

}  // namespace tidewheel::platform::sdk
