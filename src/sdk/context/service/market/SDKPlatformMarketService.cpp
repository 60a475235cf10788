#include "sdk/context/service/market/SDKPlatformMarketService.h"

namespace tidewheel::platform::sdk {

namespace {

using CacheUtils = SDKMarketApplicationCacheUtils;

class SDKPlatformMarketServiceEventFactory : public ISDKServiceEventFactory {
public:
    Completion create(const BaseSDKDataServiceEvent& dataEvent) override {
        const Value& answer = dataEvent.result();
        if (dataEvent.serviceDefinition() == MarketAction::GET_DEFINITION)
            return std::make_unique<SDKMarketGetDefinitionEvent>(
                SDKMarketGetDefinitionEvent::MARKET_GET_DEFINITION_COMPLETED, _markets->createAll(answer["markets"]));
        return std::make_unique<SDKMarketGetApplicationMetadataEvent>(
            SDKMarketGetApplicationMetadataEvent::MARKET_GET_APPLICATION_METADATA_COMPLETED,
            _applications->createAll(answer[SDKMarketDataKey::MARKET_APPLICATIONS]));
    }

private:
    Ref<ISDKMarketDefinitionFactory> _markets = make<SDKPlatformMarketDefinitionFactory>();
    Ref<ISDKMarketApplicationFactory> _applications = make<SDKPlatformMarketApplicationFactory>(_markets);
};

}  // namespace

void SDKPlatformMarketService::getDefinition() {
    callBusy(MarketAction::GET_DEFINITION, {applicationKey()});
}

void SDKPlatformMarketService::getApplicationMetadata(const ISDKMarketMetadataFilter* filter) {
    callBusy(MarketAction::GET_APPLICATION_METADATA,
             {applicationKey(), session()->marketKey(), filter ? filter->serialize() : nullptr});
}

bool SDKPlatformMarketService::isCacheAvailableForService(const SDKServiceDefinition& definition,
                                                          const Value& request) const {
    if (isCacheServiceExpired(definition, request))
        return false;
    if (definition == MarketAction::GET_APPLICATION_METADATA)
        return CacheUtils::hasMarketApplicationForParameters(*cacheManager(), applicationKey(), request);
    return cacheManager()->has(generateCacheKey(definition, {applicationKey()}));
}

bool SDKPlatformMarketService::isCacheServiceExpirable(const SDKServiceDefinition& definition) const {
    return definition == MarketAction::GET_APPLICATION_METADATA;
}

bool SDKPlatformMarketService::isCacheServiceExpired(const SDKServiceDefinition& definition,
                                                     const Value& request) const {
    return isCacheServiceExpirable(definition) && StampedService::isCacheServiceExpired(definition, request);
}

Value SDKPlatformMarketService::requestedItems(const Value& request) const {
    return CacheUtils::getRequestedApplicationKeysInParameters(request[SDKMarketDataKey::APPLICATION_KEY].textOr(),
                                                               request);
}

QString SDKPlatformMarketService::route(const SDKServiceDefinition& definition, const ServiceValues& values) {
    return isCacheAvailableForService(definition, definition.buildServiceParams(values)) ? SDKDataServiceType::SOL
                                                                                         : SDKDataServiceType::DYNAMIC;
}

bool SDKPlatformMarketService::cacheResult(const BaseSDKDataServiceEvent& dataEvent) {
    const bool isWorthKeeping = FamilyService::cacheResult(dataEvent);
    if (!isWorthKeeping || dataEvent.serviceDefinition() != MarketAction::GET_APPLICATION_METADATA)
        return isWorthKeeping;
    CacheUtils::addMarketApplicationToCache(*cacheManager(), applicationKey(),
                                            dataEvent.result()[SDKMarketDataKey::MARKET_APPLICATIONS]);
    setDateOfLastSynch(dataEvent.serviceDefinition(), dataEvent.requestParams());
    return false;
}

Ref<ISDKServiceEventFactory> SDKPlatformMarketService::createServiceEventFactory() {
    return make<SDKPlatformMarketServiceEventFactory>();
}

}  // namespace tidewheel::platform::sdk
