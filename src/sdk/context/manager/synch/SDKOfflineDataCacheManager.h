#pragma once

// A context's runner of bulk caching: probes the connection, then runs whichever cacher the application has installed
// in SDKImplementationsConfig.

#include "sdk/context/manager/SDKOnlineManager.h"
#include "sdk/context/manager/cache/ISDKCacheManager.h"
#include "sdk/context/manager/synch/ISDKDataCacheManager.h"

namespace tidewheel::platform::sdk {

class SDKOfflineDataCacheManagerEvent : public EventKind<SDKOfflineDataCacheManagerEvent> {
public:
    static constexpr auto APPLICATION_DATA_CACHE_COMPLETED = "applicationDataCacheCompleted";

    using EventKind::EventKind;
};

class SDKOfflineDataCacheManager : public ISDKDataCacheManager {
public:
    static constexpr auto LAST_SYNCH_DATE = "last-synch-date";

    SDKOfflineDataCacheManager(Ref<ISDKCacheManager> cacheManager, Ref<ISDKOnlineManager> onlineManager)
        : _cacheManager(std::move(cacheManager)), _onlineManager(std::move(onlineManager)) {}

    void request() override;
    // Runs the installed cacher without a probe. Throws when there is none.
    void requestAppData();
    // Not offered: throws.
    void cancel() override;
    bool processing() const override { return _cacher && _cacher->processing(); }

protected:
    virtual void invalidateProcess();

private:
    void onOnlineStatus(const SDKOnlineManagerEvent& event);
    void onCacherCompleted(const SDKDataCacheManagerEvent& event);
    void onProfilesCached(const SDKDataCacheManagerEvent& event);

    Ref<ISDKCacheManager> _cacheManager;
    Ref<ISDKOnlineManager> _onlineManager;
    Ref<ISDKDataCacheManager> _cacher;
};

using ISDKOfflineDataCacheManager = SDKOfflineDataCacheManager;

}  // namespace tidewheel::platform::sdk
