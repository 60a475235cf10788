#pragma once

// The replaceable parts of the platform client. Fill a slot before its first use to replace the default.

#include "core/core/Object.h"

namespace tidewheel::platform::sdk {

class ISDKCacheManager;
class ISDKContextConfigFactory;
class ISDKContextsManager;
class ISDKDataCacheManager;
class ISDKDataSynchManagerServiceFactory;
class ISDKLogger;

struct SDKImplementationsConfig {
    // This slot and the next get their defaults from the first `SDK::getContext`.
    static const Ref<ISDKContextConfigFactory>& contextConfigFactory();
    static void setContextConfigFactory(Ref<ISDKContextConfigFactory> factory);
    static const Ref<ISDKContextsManager>& contextsManager();
    static void setContextsManager(Ref<ISDKContextsManager> manager);

    // Gets its default at the first read.
    static const Ref<ISDKLogger>& logger();
    static void setLogger(Ref<ISDKLogger> logger);

    // The bulk cacher, read at the start of every run. It has no default.
    static const Ref<ISDKDataCacheManager>& synchDataCacheManager();
    static void setSynchDataCacheManager(Ref<ISDKDataCacheManager> manager);

    // Serves as a context's local cache in place of the store named after the application key.
    static const Ref<ISDKCacheManager>& cacheManager();
    static void setCacheManager(Ref<ISDKCacheManager> manager);

    // Makes the calls of the offline replay in place of the remoting ones.
    static const Ref<ISDKDataSynchManagerServiceFactory>& dataSynchServiceFactory();
    static void setDataSynchServiceFactory(Ref<ISDKDataSynchManagerServiceFactory> factory);
};

}  // namespace tidewheel::platform::sdk
