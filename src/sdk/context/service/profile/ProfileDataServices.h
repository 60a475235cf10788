#pragma once

// The transports of the profile family. The stored profile list is enough to list and sign in the children offline.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/profile/ProfileAction.h"

namespace tidewheel::platform::sdk {

class SDKPlatformProfileCacheManagerParser : public ISDKCacheManagerParser {
public:
    SDKCacheManagerParserResult format(ISDKCacheManager& cache, const SDKServiceDefinition& definition,
                                       const Value& request) override;
};

class SDKPlatformProfileSharedObjectDataService : public StoreDataService<SDKPlatformProfileCacheManagerParser> {
public:
    using StoreDataService::StoreDataService;

protected:
    SDKCacheManagerParserResult read(const SDKServiceDefinition& definition, const Value& request) override;
};

using SDKPlatformProfileAmfDataService = ExceptFor<BaseAmfDataService, ProfileAction::GET_LAST_LOGGED_PROFILE>;
using SDKPlatformProfileJsonDataService = ExceptFor<BaseJsonDataService, ProfileAction::GET_LAST_LOGGED_PROFILE>;
using SDKPlatformProfileDynamicDataService =
    IdentityChainDataService<SDKPlatformProfileCacheManagerParser, ChainFailure::Online,
                             ProfileAction::GET_LAST_LOGGED_PROFILE>;
using SDKPlatformProfileDataServiceFactory =
    DataServiceFactory<SDKPlatformProfileAmfDataService, SDKPlatformProfileJsonDataService,
                       SDKPlatformProfileSharedObjectDataService, SDKPlatformProfileDynamicDataService>;

}  // namespace tidewheel::platform::sdk
