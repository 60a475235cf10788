#pragma once

// The registry of service families: each is made on first use and shared by every caller from then on.

#include "platform/sdk/context/service/BasePlatformService.h"

namespace tidewheel::platform::sdk {

class SDKPlatformService : public SDKPlatformDynamicService {
public:
    SDKPlatformService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager)
        : _session(std::move(session)), _cacheManager(std::move(cacheManager)) {}

    const Ref<ISDKSession>& session() const { return _session; }

protected:
    const Ref<ISDKCacheManager>& cacheManager() const { return _cacheManager; }

private:
    Ref<ISDKSession> _session;
    Ref<ISDKCacheManager> _cacheManager;
};

using ISDKService = SDKPlatformService;

}  // namespace tidewheel::platform::sdk
