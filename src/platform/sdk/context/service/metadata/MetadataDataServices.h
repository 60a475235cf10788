/*
 * Defines the account and device metadata services from shared templates. An action struct names
 * the requests, MetadataParserFor ties a parser to one such struct, and MetadataDataServiceFactory
 * combines that parser with the online and stored transports. The aliases at the end give each
 * kind of metadata its own parser and factory.
 */
#pragma once

// The transports of the two metadata services. A save that the gateway does not take is applied to the stored
// metadata and queued.

#include "platform/sdk/context/service/Family.h"

namespace tidewheel::platform::sdk {

inline constexpr auto METADATA_FIELD = "metadata";

// SAVE takes the same fields as RETRIEVE and adds the metadata itself.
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
    // Set once for the parser's kind of metadata, whereas format() is given the definition of the
    // request at hand, which may be a save.
    SDKServiceDefinition _retrieve;
};

template <class Action>
class MetadataParserFor : public MetadataCacheManagerParser {
public:
    // Copies Action::RETRIEVE into the parser, so a caller has just the session to give.
    explicit MetadataParserFor(Ref<ISDKSession> session)
        : MetadataCacheManagerParser(std::move(session), Action::RETRIEVE) {}
};

template <class Parser>
using MetadataDataServiceFactory =
    DataServiceFactory<ChainDataService<Parser, ChainFailure::Online, Via::Online, Via::Store>, BaseAmfDataService,
                       BaseJsonDataService, StoreDataService<Parser>>;

using SDKPlatformAccountMetadataCacheManagerParser = MetadataParserFor<AccountMetadataAction>;
using SDKPlatformDeviceMetadataCacheManagerParser = MetadataParserFor<DeviceMetadataAction>;
using SDKPlatformAccountMetadataDataServiceFactory =
    MetadataDataServiceFactory<SDKPlatformAccountMetadataCacheManagerParser>;
using SDKPlatformDeviceMetadataDataServiceFactory =
    MetadataDataServiceFactory<SDKPlatformDeviceMetadataCacheManagerParser>;

}  // namespace tidewheel::platform::sdk
