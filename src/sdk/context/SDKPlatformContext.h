/*
 * The service and the model are asked of the initializer at every call, while the session, the
 * cache manager and the online manager come from references that the context holds itself. Both
 * kinds can be null while the part behind them does not exist, so callers must expect null early
 * on. Work that ends later comes back through handlers passed as member pointers, with one pointer
 * type for replay events and one for cache events.
 */
#pragma once

// The context that does the work: it initializes the client, hands out its parts and runs the synchronisations.

#include "sdk/context/SDKContext.h"
#include "sdk/context/SDKPlatformContextInitializer.h"

namespace tidewheel::platform::sdk {

class SDKPlatformContext : public SDKContext {
public:
    void synch() override;
    void synchOfflineData() override;
    void synchOnlineData() override;
    void registerGuestOfflineRequestTo(const Ref<ISDKProfileToken>& profileToken) override;
    void clearGuestData() override;
    // False, not an error, while there is no cache manager.
    bool hasOfflineData() const override { return _cacheManager && _cacheManager->hasOfflineRequests(); }
    void clearSharedObject() override;

    // Not const, because asking can build the service: the initializer makes it on the first call
    // that finds a cache manager. A null answer is therefore not final, and a later call may
    // succeed.
    Ref<ISDKService> service() override { return _initializer ? _initializer->service() : nullptr; }
    // Asking for the model first also makes the service, since the model is built on it.
    Ref<ISDKModel> model() override { return _initializer ? _initializer->model() : nullptr; }
    Ref<ISDKSession> session() const override { return _session; }
    Ref<ISDKCacheServiceManager> cacheManager() const override { return _cacheManager; }
    Ref<ISDKOnlineManager> onlineManager() const override { return _onlineManager; }

protected:
    void internalInitialize() override;
    virtual void initializeServiceAndModel();
    const Ref<ISDKContextInitializer>& initializer() const { return _initializer; }

private:
    using ReplayHandler = void (SDKPlatformContext::*)(const SDKDataSynchManagerEvent&);
    using CacheHandler = void (SDKPlatformContext::*)(const SDKDataCacheManagerEvent&);

    void requireInitialized() const;
    void replayThen(ReplayHandler handler);
    void stopAwaitingReplay(ReplayHandler handler);
    void cacheThen(CacheHandler handler);
    void relayOnce(const SDKDataCacheManagerEvent& event, CacheHandler handler, const QString& contextEventType);

    void onInitializerEnded(const SDKContextInitializerEvent& event);
    void onSynchReplayed(const SDKDataSynchManagerEvent& event);
    void onOfflineDataReplayed(const SDKDataSynchManagerEvent& event);
    void onSynchCached(const SDKDataCacheManagerEvent& event);
    void onOnlineDataCached(const SDKDataCacheManagerEvent& event);
    void onProfilesCached(const SDKDataCacheManagerEvent& event);
    void onGuestDataNeedSynch(const SDKDataSynchManagerEvent& event);
    void onDeviceRegistered(const SDKSessionDeviceRegisterEvent& event);
    void onMarketRegistered(const SDKSessionMarketRegisterEvent& event);

    Ref<ISDKContextInitializer> _initializer;
    Ref<ISDKSession> _session;
    Ref<ISDKDataSynchManager> _dataSynchManager;
    Ref<ISDKOfflineDataCacheManager> _offlineDataCacheManager;
    Ref<ISDKCacheServiceManager> _cacheManager;
    Ref<ISDKOnlineManager> _onlineManager;
};

}  // namespace tidewheel::platform::sdk
