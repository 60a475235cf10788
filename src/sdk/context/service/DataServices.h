#pragma once

// A data service carries one call over one kind of transport and reports DATA_RESULT or DATA_ERROR.
//
// They differ by transport, not by family, so a family names the ones it uses and writes only its way with the store:
//
//     using FooAmfDataService = BaseAmfDataService;
//     using FooShareObjectDataService = StoreDataService<FooParser>;
//     using FooDynamicDataService = ChainDataService<FooParser, ChainFailure::Last, Via::Store, Via::Online>;
//     using FooDataServiceFactory = DataServiceFactory<FooDynamicDataService, FooAmfDataService, ...>;

#include "sdk/context/manager/cache/ISDKCacheManager.h"
#include "sdk/context/service/SDKServiceEvents.h"
#include "sdk/context/session/SDKSession.h"
#include "sdk/utils/service/DynamicService.h"

#include <type_traits>

namespace tidewheel::platform::sdk {

class BaseDataService : public EventDispatcher {
public:
    // Only data services that read the store need the cache manager.
    explicit BaseDataService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager = {})
        : _session(std::move(session)), _cacheManager(std::move(cacheManager)) {}

    // Listen first: the store answers inside the call. The data service stays alive until it has answered.
    void call(const SDKServiceDefinition& definition, const ServiceValues& values);
    // The same with a ready request record.
    virtual void send(const SDKServiceDefinition& definition, const Value& request) = 0;

protected:
    const Ref<ISDKSession>& session() const { return _session; }
    const Ref<ISDKCacheManager>& cacheManager() const { return _cacheManager; }

private:
    Ref<ISDKSession> _session;
    Ref<ISDKCacheManager> _cacheManager;
};

// A data service that hands its call to a transport and unwraps the envelope.
class TransportDataService : public BaseDataService {
public:
    using BaseDataService::BaseDataService;

    void send(const SDKServiceDefinition& definition, const Value& request) override;

protected:
    virtual Ref<IService> createService(const SDKServiceDefinition& definition, const Value& request) = 0;
    virtual SDKError readError(const Value& failure) const { return SDKError::fromAnswer(failure); }

private:
    void report(const QString& type, const IService& service, const Value& outcome);
};

class BaseAmfDataService : public TransportDataService {
public:
    static constexpr auto TYPE = SDKDataServiceType::AMF;

    using TransportDataService::TransportDataService;

protected:
    Ref<IService> createService(const SDKServiceDefinition& definition, const Value& request) override;
};

class BaseJsonDataService : public TransportDataService {
public:
    static constexpr auto TYPE = SDKDataServiceType::JSON;

    using TransportDataService::TransportDataService;

protected:
    Ref<IService> createService(const SDKServiceDefinition& definition, const Value& request) override;
    SDKError readError(const Value& failure) const override;
};

// Answers from the operation's shipped result file, whatever the request.
class BaseXMLLocalDataService : public TransportDataService {
public:
    static constexpr auto TYPE = SDKDataServiceType::XML;

    using TransportDataService::TransportDataService;

    void send(const SDKServiceDefinition& definition, const Value& request) override;

protected:
    Ref<IService> createService(const SDKServiceDefinition& definition, const Value& request) override;
};

// Answers from the local store, inside the call.
class BaseSharedObjectDataService : public BaseDataService {
public:
    static constexpr auto TYPE = SDKDataServiceType::SOL;

    using BaseDataService::BaseDataService;

    void send(const SDKServiceDefinition& definition, const Value& request) override;

protected:
    // By default the entry under the request's cache key.
    virtual SDKCacheManagerParserResult read(const SDKServiceDefinition& definition, const Value& request);
};

// In place of a parser: the store is read under the request's plain cache key.
struct NoParser;

// A new parser, made with the session if it takes one.
template <class Parser>
Ref<ISDKCacheManagerParser> makeParser([[maybe_unused]] const Ref<ISDKSession>& session) {
    if constexpr (std::is_same_v<Parser, NoParser>)
        return {};
    else if constexpr (std::is_constructible_v<Parser, Ref<ISDKSession>>)
        return make<Parser>(session);
    else
        return make<Parser>();
}

// Answers from the local store through a family's parser.
template <class Parser>
class StoreDataService : public BaseSharedObjectDataService {
public:
    using BaseSharedObjectDataService::BaseSharedObjectDataService;

protected:
    SDKCacheManagerParserResult read(const SDKServiceDefinition& definition, const Value& request) override {
        return makeParser<Parser>(session())->format(*cacheManager(), definition, request);
    }
};

// A member of a fall-back chain.
enum class Via {
    // The gateway, over the session's default transport.
    Online,
    Store,
    // The shipped result file.
    File,
};

// Which failure a chain reports.
enum class ChainFailure {
    // The last member's.
    Last,
    // The online member's.
    Online,
    // The online member's, and a refusal by the gateway ends the chain at once.
    StopAtRefusal,
};

// Answers through a fall-back chain. Override `createService` to send some requests to one member alone.
class BaseDynamicDataService : public TransportDataService {
public:
    static constexpr auto TYPE = SDKDataServiceType::DYNAMIC;

    using TransportDataService::TransportDataService;

protected:
    Ref<IService> createService(const SDKServiceDefinition& definition, const Value& request) override {
        return createDynamicService(definition, request);
    }
    Ref<DynamicService> createDynamicService(const SDKServiceDefinition& definition, const Value& request);
    virtual void addServiceImplementations(DynamicService& chain, const SDKServiceDefinition& definition,
                                           const Value& request) = 0;
    // The parser of the store member for that operation; null for the plain cache key.
    virtual Ref<ISDKCacheManagerParser> createParser(const SDKServiceDefinition& /*definition*/) { return {}; }

    Ref<IService> createMember(Via via, const SDKServiceDefinition& definition);
    void fillChain(DynamicService& chain, const SDKServiceDefinition& definition, ChainFailure failure,
                   std::initializer_list<Via> members);
};

// The chain of a family whose operations all take the same way.
template <class Parser, ChainFailure failure, Via... members>
class ChainDataService : public BaseDynamicDataService {
public:
    using BaseDynamicDataService::BaseDynamicDataService;

protected:
    void addServiceImplementations(DynamicService& chain, const SDKServiceDefinition& definition,
                                   const Value& /*request*/) override {
        fillChain(chain, definition, failure, {members...});
    }
    Ref<ISDKCacheManagerParser> createParser(const SDKServiceDefinition& /*definition*/) override {
        return makeParser<Parser>(session());
    }
};

// Asks over remoting and, when that fails, the family's store data service. Their events pass unchanged.
class BaseDualDataService : public BaseDataService {
public:
    static constexpr auto TYPE = SDKDataServiceType::DUAL;

    using BaseDataService::BaseDataService;

    void send(const SDKServiceDefinition& definition, const Value& request) override;

protected:
    virtual Ref<BaseDataService> createSharedObjectDataService() = 0;

private:
    void onAmfDataError(const BaseSDKDataServiceEvent& event);
    void forward(const BaseSDKDataServiceEvent& event);

    KeepAlive _keepAlive;
};

// Makes a family's data services by kind, a new one for every call.
class SDKDataServiceFactory : public virtual Object {
public:
    SDKDataServiceFactory(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager)
        : _session(std::move(session)), _cacheManager(std::move(cacheManager)) {}

    // `type` is one of SDKDataServiceType.
    Ref<BaseDataService> create(const QString& type) { return createDataServiceImpl(type); }

protected:
    virtual Ref<BaseDataService> createDataServiceImpl(const QString& type) = 0;

    const Ref<ISDKSession>& session() const { return _session; }
    const Ref<ISDKCacheManager>& cacheManager() const { return _cacheManager; }

private:
    Ref<ISDKSession> _session;
    Ref<ISDKCacheManager> _cacheManager;
};

using ISDKDataServiceFactory = SDKDataServiceFactory;

// Makes the one of `Others` whose TYPE is asked for, and `Fallback` for any other kind.
template <class Fallback, class... Others>
class DataServiceFactory : public SDKDataServiceFactory {
public:
    using SDKDataServiceFactory::SDKDataServiceFactory;

protected:
    Ref<BaseDataService> createDataServiceImpl(const QString& type) override { return pick<Others...>(type); }

private:
    template <class Candidate = void, class... Rest>
    Ref<BaseDataService> pick([[maybe_unused]] const QString& type) {
        if constexpr (std::is_void_v<Candidate>)
            return make<Fallback>(session(), cacheManager());
        else if (type == Candidate::TYPE)
            return make<Candidate>(session(), cacheManager());
        else
            return pick<Rest...>(type);
    }
};

}  // namespace tidewheel::platform::sdk
