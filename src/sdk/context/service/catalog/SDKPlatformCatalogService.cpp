#include "sdk/context/service/catalog/SDKPlatformCatalogService.h"

namespace tidewheel::platform::sdk {

namespace {

// Hands each item that can be bought its price sheet.
class PricedItemFactory : public ISDKCatalogDefinitionFactory {
public:
    explicit PricedItemFactory(Ref<ISDKCatalogDefinitionFactory> items) : _items(std::move(items)) {}

    Ref<ISDKCatalogDefinition> create(const Value& record) override {
        const Ref<ISDKCatalogDefinition> item = _items->create(record);
        if (const auto purchasable = as<ISDKPurchasable>(item))
            purchasable->setPurchasableDefinition(_sheets->create(record));
        return item;
    }

private:
    Ref<ISDKCatalogDefinitionFactory> _items;
    Ref<ISDKPurchasableDefinitionFactory> _sheets = make<SDKPurchasableDefinitionFactory>();
};

}  // namespace

Ref<ISDKServiceEventFactory> SDKPlatformCatalogService::createServiceEventFactory() {
    using SDKPlatformCatalogEventFactory = ListEventFactory<SDKCatalogGetDefinitionServiceEvent, ISDKCatalogDefinition>;
    return make<SDKPlatformCatalogEventFactory>(SDKCatalogGetDefinitionServiceEvent::CATALOG_GET_DEFINITION_COMPLETED,
                                                "catalog", make<PricedItemFactory>(_items));
}

}  // namespace tidewheel::platform::sdk
