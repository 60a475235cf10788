#pragma once

// The replay of the offline queue: sends it to the gateway, removes what the gateway accepted and keeps the rest for
// the next time. The guest's requests wait until they are given to a real child.

#include "sdk/context/manager/SDKOnlineManager.h"
#include "sdk/context/manager/cache/ISDKCacheManager.h"
#include "sdk/utils/service/IService.h"

namespace tidewheel::platform::sdk {

class SDKDataSynchManagerEvent : public EventKind<SDKDataSynchManagerEvent> {
public:
    // A real child has taken over from the guest while requests of the guest are queued.
    static constexpr auto GUEST_DATA_NEED_SYNCH = "guestDataNeedSynch";
    // Ends every replay. What remains queued tells how it went.
    static constexpr auto DATA_SYNCH_COMPLETED = "dataSynchCompleted";
    static constexpr auto DATA_SYNCH_FAILED = "dataSynchFailed";

    using EventKind::EventKind;
};

class ISDKDataSynchManagerServiceFactory : public virtual Object {
public:
    // The call for one replayed request, not yet started. An unknown action has no definition.
    virtual Ref<IService> create(const ISDKSession& session, const std::optional<SDKServiceDefinition>& definition,
                                 const Value& params) = 0;
};

// Always remoting, whatever the session's default transport.
class SDKDataSynchManagerServiceFactory : public ISDKDataSynchManagerServiceFactory {
public:
    Ref<IService> create(const ISDKSession& session, const std::optional<SDKServiceDefinition>& definition,
                         const Value& params) override;
};

class SDKDataSynchManager : public EventDispatcher {
public:
    SDKDataSynchManager(Ref<ISDKSession> session, Ref<ISDKCacheServiceManager> cacheManager,
                        Ref<ISDKOnlineManager> onlineManager);

    // Asked for during a replay, it runs after that one, so that a child's rounds arrive once and in order; one
    // DATA_SYNCH_COMPLETED then ends both.
    void synch();
    // Gives the guest's queued requests and cache entries to a real child.
    void registerGuestOfflineRequestTo(const ISDKProfileToken& profileToken);
    bool hasPendingRequest() const { return _cacheManager->hasOfflineRequests(); }
    // Whether a replayed call is outstanding.
    bool processing() const { return !_outstanding.empty(); }

    const Ref<ISDKDataSynchManagerServiceFactory>& serviceFactory();
    // Null stands for the default.
    void setServiceFactory(Ref<ISDKDataSynchManagerServiceFactory> factory) { _serviceFactory = std::move(factory); }

protected:
    using Requests = std::vector<SDKServiceRequestCache>;

    virtual Ref<IService> createService(const SDKServiceRequestCache& request);
    virtual Ref<IService> createServiceImpl(const std::optional<SDKServiceDefinition>& definition, const Value& params);
    virtual Ref<ISDKDataSynchManagerServiceFactory> createDefaultServiceFactory();
    // Notes an outstanding call and the queued requests that it carries.
    virtual void register_(Requests carried, const Ref<IService>& service);
    // What the call carried; nothing when it has already ended.
    virtual std::optional<Requests> unregister(const IService& service);
    virtual void onResult(IService& service, const Value& answer);
    virtual void onError(IService& service, const Value& failure);

private:
    struct Call {
        Ref<IService> service;
        Requests carried;
    };

    Requests replayableRequests() const;
    void replay();
    void checkCompletion();
    void onOnlineStatus(const SDKOnlineManagerEvent& event);
    void onSessionProfileTokenChanged(const SDKSessionProfileTokenEvent& event);

    Ref<ISDKSession> _session;
    Ref<ISDKCacheServiceManager> _cacheManager;
    Ref<ISDKOnlineManager> _onlineManager;
    Ref<ISDKDataSynchManagerServiceFactory> _serviceFactory;
    std::vector<Call> _outstanding;
    bool _probing = false;
    bool _askedAgain = false;
};

using ISDKDataSynchManager = SDKDataSynchManager;

}  // namespace tidewheel::platform::sdk
