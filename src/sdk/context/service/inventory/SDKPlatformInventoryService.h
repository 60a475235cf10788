#pragma once

// Reads which goods of the catalogue the current child owns. Outside web mode, the first answer for a child and a
// list of types is kept.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/catalog/SDKCatalogDefinition.h"

namespace tidewheel::platform::sdk {

struct InventoryAction {
    static inline const SDKServiceDefinition GET{"inventory.get", {"access_token", "type"}};
};

struct SDKInventoryDefinitionProperty : SDKCatalogDefinitionProperty {
    static constexpr auto CATALOG_ITEM_ID = "catalog_item_id";
    static constexpr auto PROFILE_ID = "profile_id";
    static constexpr auto QUANTITY = "quantity";
    static constexpr auto CREATED_AT = "created_at";
    static constexpr auto UPDATED_AT = "updated_at";
};

using SDKInventoryCategory = SDKCatalogCategory;

class SDKBaseInventoryDefinition : public SDKBaseDefinition {
    using Field = SDKInventoryDefinitionProperty;

public:
    using SDKBaseDefinition::SDKBaseDefinition;

    int id() const { return getPropertyAsInt(Field::ID); }
    int profileId() const { return getPropertyAsInt(Field::PROFILE_ID); }
    int quantity() const { return getPropertyAsInt(Field::QUANTITY); }
    int catalogItemId() const { return getPropertyAsInt(Field::CATALOG_ITEM_ID); }
    QString catalogType() const { return getPropertyAsString(Field::CATALOG_TYPE); }
    std::optional<QDateTime> createdAt() const { return getPropertyAsDate(Field::CREATED_AT); }
    std::optional<QDateTime> updatedAt() const { return getPropertyAsDate(Field::UPDATED_AT); }
};

using ISDKInventoryDefinition = SDKBaseInventoryDefinition;
using ISDKInventoryDefinitionFactory = IRecordFactory<ISDKInventoryDefinition>;

class SDKInventoryDefinitionFactory : public FactoryByCatalogType<SDKBaseInventoryDefinition> {
public:
    void registerDefinitionFactoryByClassName(const QString& catalogType, Ref<ISDKInventoryDefinitionFactory> factory) {
        registerFactory(catalogType, std::move(factory));
    }
};

using ISDKRegistrableInventoryDefinitionFactory = SDKInventoryDefinitionFactory;

class SDKInventoryGetServiceEvent
    : public CompletionEvent<SDKInventoryGetServiceEvent, RefList<ISDKInventoryDefinition>> {
public:
    static constexpr auto INVENTORY_GET_COMPLETED = "inventoryGetCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKInventoryDefinition>& inventoryDefinitions() const { return payload(); }
};

using SDKPlatformInventoryEventFactory = ListEventFactory<SDKInventoryGetServiceEvent, ISDKInventoryDefinition>;
using SDKPlatformInventoryAmfDataService = BaseAmfDataService;
using SDKPlatformInventoryJsonDataService = BaseJsonDataService;
using SDKPlatformInventorySharedObjectDataService = StoredAnswerDataService;
using SDKPlatformInventoryDataServiceFactory =
    DataServiceFactory<SDKPlatformInventorySharedObjectDataService, SDKPlatformInventoryAmfDataService,
                       SDKPlatformInventoryJsonDataService>;

class SDKPlatformInventoryService : public FamilyService<SDKPlatformInventoryDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    void getInventory(const std::optional<QStringList>& types = {}) {
        call(InventoryAction::GET, {profileToken(), listOrNull(types)});
    }

protected:
    const Ref<ISDKRegistrableInventoryDefinitionFactory>& definitionFactory() const { return _items; }

    Ref<ISDKServiceEventFactory> createServiceEventFactory() override {
        return make<SDKPlatformInventoryEventFactory>(SDKInventoryGetServiceEvent::INVENTORY_GET_COMPLETED, "inventory",
                                                      _items);
    }

private:
    Ref<ISDKRegistrableInventoryDefinitionFactory> _items = make<SDKInventoryDefinitionFactory>();
};

using ISDKInventoryService = SDKPlatformInventoryService;

}  // namespace tidewheel::platform::sdk
