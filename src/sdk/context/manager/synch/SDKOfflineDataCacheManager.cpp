#include "sdk/context/manager/synch/SDKOfflineDataCacheManager.h"

#include "core/core/Clock.h"
#include "sdk/SDKImplementationsConfig.h"
#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

using Self = SDKOfflineDataCacheManager;

void SDKOfflineDataCacheManager::request() {
    _onlineManager->addEventListener(SDKOnlineManagerEvent::ONLINE_STATUS_UPDATE, this, &Self::onOnlineStatus);
    _onlineManager->checkConnection();
}

void SDKOfflineDataCacheManager::onOnlineStatus(const SDKOnlineManagerEvent& event) {
    _onlineManager->removeEventListener(SDKOnlineManagerEvent::ONLINE_STATUS_UPDATE, this, &Self::onOnlineStatus);
    if (event.isOnline())
        requestAppData();
    else
        invalidateProcess();
}

void SDKOfflineDataCacheManager::requestAppData() {
    const Ref<ISDKDataCacheManager> cacher = SDKImplementationsConfig::synchDataCacheManager();
    if (!cacher)
        throw Error("No implementation for SDKImplementationsConfig.synchDataCacheManager!");
    _cacher = cacher;
    sdkLog().debug("SDKOfflineDataCache requestAppData() using {0}", classNameOf(*cacher));
    cacher->addEventListener(SDKDataCacheManagerEvent::DATA_CACHE_COMPLETED, this, &Self::onCacherCompleted);
    cacher->addEventListener(SDKDataCacheManagerEvent::PROFILES_GET_ALL_CACHE_COMPLETED, this, &Self::onProfilesCached);
    cacher->request();
}

void SDKOfflineDataCacheManager::cancel() {
    throw Error("Not implemented.");
}

void SDKOfflineDataCacheManager::onCacherCompleted(const SDKDataCacheManagerEvent& event) {
    event.currentTarget()->removeEventListener(event.type(), this, &Self::onCacherCompleted);
    _cacheManager->set(LAST_SYNCH_DATE, Clock::date());
    dispatchEvent(SDKOfflineDataCacheManagerEvent(SDKOfflineDataCacheManagerEvent::APPLICATION_DATA_CACHE_COMPLETED));
    invalidateProcess();
}

void SDKOfflineDataCacheManager::onProfilesCached(const SDKDataCacheManagerEvent& event) {
    event.currentTarget()->removeEventListener(event.type(), this, &Self::onProfilesCached);
    dispatchEvent(SDKDataCacheManagerEvent(event.type()));
}

void SDKOfflineDataCacheManager::invalidateProcess() {
    if (!processing())
        dispatchEvent(SDKDataCacheManagerEvent(SDKDataCacheManagerEvent::DATA_CACHE_COMPLETED));
}

}  // namespace tidewheel::platform::sdk
