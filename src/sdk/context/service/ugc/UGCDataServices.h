#pragma once

// The transports of the user-content family.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/ugc/UGCAction.h"

namespace tidewheel::platform::sdk {

// Answers from the token's stored list and queues every write. It keeps the queue compact, so that a replay sends each
// change once and in its newest form. The service, not this, puts a saved state into the list or takes one out.
class SDKPlatformUGCShareObjectDataService : public BaseSharedObjectDataService {
public:
    using BaseSharedObjectDataService::BaseSharedObjectDataService;

protected:
    SDKCacheManagerParserResult read(const SDKServiceDefinition& definition, const Value& request) override;

private:
    SDKCacheManagerParserResult get(const Value& request) const;
    SDKCacheManagerParserResult saveState(const Value& request);
    SDKCacheManagerParserResult removeState(const Value& request);
    SDKCacheManagerParserResult saveStateDefinition(const Value& request);

    Value storedStates(const Value& request) const;
    std::optional<SDKServiceRequestCache> firstQueued(const SDKServiceDefinition& definition, const Value& request,
                                                      const QStringList& fields) const;
    bool foldIntoQueue(const Value& request) const;
};

using SDKPlatformUGCAmfDataService = BaseAmfDataService;
using SDKPlatformUGCJsonDataService = BaseJsonDataService;
using SDKPlatformUGCDataServiceFactory =
    DataServiceFactory<SDKPlatformUGCShareObjectDataService, SDKPlatformUGCAmfDataService,
                       SDKPlatformUGCJsonDataService>;

}  // namespace tidewheel::platform::sdk
