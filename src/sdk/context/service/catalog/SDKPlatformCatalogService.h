#pragma once

// Reads the application's catalogue of virtual goods. Outside web mode, the first answer for a list of types is kept.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/catalog/SDKCatalogDefinition.h"
#include "sdk/context/service/catalog/SDKPurchasableDefinition.h"

namespace tidewheel::platform::sdk {

struct CatalogAction {
    static inline const SDKServiceDefinition GET_DEFINITION{"catalog.getDefinition", {"application_key", "type"}};
};

class SDKCatalogGetDefinitionServiceEvent
    : public CompletionEvent<SDKCatalogGetDefinitionServiceEvent, RefList<ISDKCatalogDefinition>> {
public:
    static constexpr auto CATALOG_GET_DEFINITION_COMPLETED = "catalogGetDefinitionCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKCatalogDefinition>& catalogDefinitions() const { return payload(); }
};

using SDKPlatformCatalogAmfDataService = BaseAmfDataService;
using SDKPlatformCatalogJsonDataService = BaseJsonDataService;
using SDKPlatformCatalogSharedObjectDataService = StoredAnswerDataService;
using SDKPlatformCatalogDataServiceFactory =
    DataServiceFactory<SDKPlatformCatalogSharedObjectDataService, SDKPlatformCatalogAmfDataService,
                       SDKPlatformCatalogJsonDataService>;

class SDKPlatformCatalogService : public FamilyService<SDKPlatformCatalogDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    void registerDefinitionFactoryByCatalogType(const QString& type, Ref<ISDKCatalogDefinitionFactory> factory) {
        _items->registerDefinitionFactoryByCatalogType(type, std::move(factory));
    }
    // Forgets the registered factories.
    void dispose() { _items->dispose(); }
    void getDefinition(const std::optional<QStringList>& types = {}) {
        call(CatalogAction::GET_DEFINITION, {applicationKey(), listOrNull(types)});
    }

protected:
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;

private:
    Ref<ISDKRegistrableCatalogDefinitionFactory> _items = make<SDKCatalogDefinitionFactory>();
};

using ISDKCatalogService = SDKPlatformCatalogService;

}  // namespace tidewheel::platform::sdk
