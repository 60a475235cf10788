#pragma once

// The transports of the two metadata services. A save that the gateway does not take is applied to the stored
// metadata and queued.

#include "sdk/context/service/Family.h"

namespace tidewheel::platform::sdk {

inline constexpr auto METADATA_FIELD = "metadata";

struct AccountMetadataAction {
    static inline const SDKServiceDefinition RETRIEVE{"account.retrieveData", {"access_token"}};
    static inline const SDKServiceDefinition SAVE{"account.saveData", {"access_token", METADATA_FIELD}};
};

struct DeviceMetadataAction {
    static inline const SDKServiceDefinition RETRIEVE{"device.retrieveData", {"application_key", "device_key"}};
    static inline const SDKServiceDefinition SAVE{"device.saveData", {"application_key", "device_key", METADATA_FIELD}};
};

class MetadataCacheManagerParser : public ISDKCacheManagerParser {
public:
    MetadataCacheManagerParser(Ref<ISDKSession> session, SDKServiceDefinition retrieve)
        : _session(std::move(session)), _retrieve(std::move(retrieve)) {}

    SDKCacheManagerParserResult format(ISDKCacheManager& cache, const SDKServiceDefinition& definition,
                                       const Value& request) override;

private:
    void queue(ISDKCacheManager& cache, const SDKServiceDefinition& save, const Value& request) const;

    Ref<ISDKSession> _session;
    SDKServiceDefinition _retrieve;
};

template <class Action>
class MetadataParserFor : public MetadataCacheManagerParser {
public:
    explicit MetadataParserFor(Ref<ISDKSession> session)
        : MetadataCacheManagerParser(std::move(session), Action::RETRIEVE) {}
};

// Takes the keys that the gateway has just accepted out of the queued save, which would put older values back.
void dropSupersededKeys(ISDKCacheManager& cache, const SDKServiceDefinition& save, const Value& request);

using SDKPlatformAccountMetadataCacheManagerParser = MetadataParserFor<AccountMetadataAction>;
using SDKPlatformAccountMetadataAmfDataService = BaseAmfDataService;
using SDKPlatformAccountMetadataJsonDataService = BaseJsonDataService;
using SDKPlatformAccountMetadataShareObjectDataService = StoreDataService<SDKPlatformAccountMetadataCacheManagerParser>;
using SDKPlatformAccountMetadataDynamicDataService =
    ChainDataService<SDKPlatformAccountMetadataCacheManagerParser, ChainFailure::Online, Via::Online, Via::Store>;
using SDKPlatformAccountMetadataDataServiceFactory =
    DataServiceFactory<SDKPlatformAccountMetadataDynamicDataService, SDKPlatformAccountMetadataAmfDataService,
                       SDKPlatformAccountMetadataJsonDataService, SDKPlatformAccountMetadataShareObjectDataService>;

using SDKPlatformDeviceMetadataCacheManagerParser = MetadataParserFor<DeviceMetadataAction>;
using SDKPlatformDeviceMetadataAmfDataService = BaseAmfDataService;
using SDKPlatformDeviceMetadataJsonDataService = BaseJsonDataService;
using SDKPlatformDeviceMetadataShareObjectDataService = StoreDataService<SDKPlatformDeviceMetadataCacheManagerParser>;
using SDKPlatformDeviceMetadataDynamicDataService =
    ChainDataService<SDKPlatformDeviceMetadataCacheManagerParser, ChainFailure::Online, Via::Online, Via::Store>;
using SDKPlatformDeviceMetadataDataServiceFactory =
    DataServiceFactory<SDKPlatformDeviceMetadataDynamicDataService, SDKPlatformDeviceMetadataAmfDataService,
                       SDKPlatformDeviceMetadataJsonDataService, SDKPlatformDeviceMetadataShareObjectDataService>;

}  // namespace tidewheel::platform::sdk
