#pragma once

// Which store markets exist, and what the session's market holds for some apps. The store answers when it can; else
// the gateway, the store and the shipped file are tried in turn.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/StampedService.h"
#include "sdk/context/service/market/MarketAction.h"
#include "sdk/context/service/market/SDKMarketApplication.h"
#include "sdk/context/service/market/SDKMarketApplicationCacheUtils.h"

namespace tidewheel::platform::sdk {

class SDKMarketGetDefinitionEvent : public CompletionEvent<SDKMarketGetDefinitionEvent, RefList<ISDKMarketDefinition>> {
public:
    static constexpr auto MARKET_GET_DEFINITION_COMPLETED = "marketGetDefinitionCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKMarketDefinition>& definitions() const { return payload(); }
};

class SDKMarketGetApplicationMetadataEvent
    : public CompletionEvent<SDKMarketGetApplicationMetadataEvent, RefList<ISDKMarketApplication>> {
public:
    static constexpr auto MARKET_GET_APPLICATION_METADATA_COMPLETED = "marketGetApplicationMetadataCompleted";

    using CompletionEvent::CompletionEvent;

    // Offline it may lack apps that were asked about, and hold others.
    const RefList<ISDKMarketApplication>& marketApplications() const { return payload(); }
};

using SDKPlatformMarketAmfDataService = BaseAmfDataService;
using SDKPlatformMarketJsonDataService = BaseJsonDataService;
using SDKPlatformMarketXMLLocalDataService = BaseXMLLocalDataService;
using SDKPlatformMarketShareObjectDataService = StoreDataService<SDKPlatformMarketCacheManagerParser>;
using SDKPlatformMarketDynamicDataService =
    ChainDataService<SDKPlatformMarketCacheManagerParser, ChainFailure::Last, Via::Online, Via::Store, Via::File>;
using SDKPlatformMarketDataServiceFactory =
    DataServiceFactory<SDKPlatformMarketDynamicDataService, SDKPlatformMarketAmfDataService,
                       SDKPlatformMarketJsonDataService, SDKPlatformMarketXMLLocalDataService,
                       SDKPlatformMarketShareObjectDataService>;

class SDKPlatformMarketService : public FamilyService<SDKPlatformMarketDataServiceFactory, StampedService> {
public:
    // Of apps' properties: sixty days. The list of markets never expires.
    static constexpr qint64 DEFAULT_CACHE_EXPIRATION_TIME = 60LL * 24 * 60 * 60 * 1000;

    using FamilyService::FamilyService;

    void getDefinition();
    // Without a filter, asks about this app.
    void getApplicationMetadata(const ISDKMarketMetadataFilter* filter = nullptr);

protected:
    virtual bool isCacheAvailableForService(const SDKServiceDefinition& definition, const Value& request) const;
    virtual bool isCacheServiceExpirable(const SDKServiceDefinition& definition) const;
    bool isCacheServiceExpired(const SDKServiceDefinition& definition, const Value& request) const override;
    qint64 cacheExpirationTime() const override { return DEFAULT_CACHE_EXPIRATION_TIME; }
    Value requestedItems(const Value& request) const override;

    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    bool cacheResult(const BaseSDKDataServiceEvent& dataEvent) override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;
};

using ISDKMarketService = SDKPlatformMarketService;

}  // namespace tidewheel::platform::sdk
