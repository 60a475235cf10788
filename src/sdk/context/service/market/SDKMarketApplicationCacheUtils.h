#pragma once

// Every answer about apps' store properties is merged into one stored list, newest first, from which any request
// for those apps can then be answered.

#include "sdk/context/manager/cache/ISDKCacheManager.h"

namespace tidewheel::platform::sdk {

struct SDKMarketApplicationCacheUtils {
    static void addMarketApplicationToCache(ISDKCacheManager& cache, const QString& applicationKey,
                                            const Value& marketApplications);
    // Whether the list has a record for every app that the request asks about.
    static bool hasMarketApplicationForParameters(const ISDKCacheManager& cache, const QString& applicationKey,
                                                  const Value& request);
    // The filter's list of keys; without one, a list of just `applicationKey`.
    static Value getRequestedApplicationKeysInParameters(const QString& applicationKey, const Value& request);
};

class SDKPlatformMarketCacheManagerParser : public ISDKCacheManagerParser {
public:
    SDKCacheManagerParserResult format(ISDKCacheManager& cache, const SDKServiceDefinition& definition,
                                       const Value& request) override;
};

}  // namespace tidewheel::platform::sdk
