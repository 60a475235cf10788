#pragma once

// Brings up what a platform context stands on: the configuration, then the session, then the local cache. Everything
// else it makes on first use.

#include "sdk/context/config/ISDKContextConfig.h"
#include "sdk/context/manager/synch/SDKDataSynchManager.h"
#include "sdk/context/manager/synch/SDKOfflineDataCacheManager.h"
#include "sdk/context/model/SDKModel.h"

namespace tidewheel::platform::sdk {

class SDKContextInitializerEvent : public EventKind<SDKContextInitializerEvent> {
public:
    static constexpr auto CONTEXT_INITIALIZE_COMPLETED = "contextInitializeCompleted";
    // The configuration could not be loaded; the session and the cache are there all the same.
    static constexpr auto CONTEXT_INITIALIZE_FAILED = "contextInitializeFailed";
    static constexpr auto MODEL_CREATED = "modelCreated";

    using EventKind::EventKind;
};

class SDKPlatformContextInitializer : public EventDispatcher {
public:
    void initialize(Ref<ISDKContextConfig> config);

    const Ref<ISDKSession>& session() const { return _session; }
    const Ref<ISDKCacheServiceManager>& cacheManager() const { return _cacheManager; }
    // Null until there are a session and a cache, like the model.
    const Ref<ISDKService>& service();
    const Ref<ISDKModel>& model();
    const Ref<ISDKDataSynchManager>& dataSynchManager();
    const Ref<ISDKOfflineDataCacheManager>& offlineDataCacheManager();
    const Ref<ISDKOnlineManager>& onlineManager();

protected:
    virtual void invalidateInitialization();

private:
    void onConfigEnded(const SDKContextConfigEvent& event);
    void applyConfig();
    void initializeConstant();
    void initializeSession();
    void onSessionInitialized(const SDKSessionEvent& event);
    void initializeAccountAndProfile();
    void initializeCacheManager();
    void onCacheManagerInitialized(const SDKCacheManagerEvent& event);

    Ref<ISDKContextConfig> _config;
    Ref<ISDKSession> _session;
    Ref<ISDKCacheServiceManager> _cacheManager;
    Ref<ISDKOnlineManager> _onlineManager;
    Ref<ISDKDataSynchManager> _dataSynchManager;
    Ref<ISDKOfflineDataCacheManager> _offlineDataCacheManager;
    Ref<ISDKService> _service;
    Ref<ISDKModel> _model;
    QStringList _errors;
};

using ISDKContextInitializer = SDKPlatformContextInitializer;

}  // namespace tidewheel::platform::sdk
