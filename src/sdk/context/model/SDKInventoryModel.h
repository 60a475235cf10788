#pragma once

// The goods that the current child owns.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/inventory/SDKPlatformInventoryService.h"

namespace tidewheel::platform::sdk {

class SDKInventoryModel : public SDKListModel<ISDKInventoryService, ISDKInventoryDefinition> {
public:
    using SDKListModel::SDKListModel;

    const RefList<ISDKInventoryDefinition>& inventoryDefinitions() const { return _list.items(); }
    RefList<ISDKInventoryDefinition> getInventoryDefinitionsByCatalogType(const QString& catalogType) const {
        return findAll(_list.items(), &ISDKInventoryDefinition::catalogType, catalogType);
    }
    // By the id of the catalogue item that the owned one stands for.
    Ref<ISDKInventoryDefinition> getInventoryDefinitionByCatalogItemId(const QString& catalogType, int id) const {
        return findFirst(getInventoryDefinitionsByCatalogType(catalogType), &ISDKInventoryDefinition::catalogItemId,
                         id);
    }

protected:
    void request() override {
        follow(SDKInventoryGetServiceEvent::INVENTORY_GET_COMPLETED, &SDKInventoryModel::onItems);
        service().getInventory();
    }

private:
    void onItems(const SDKInventoryGetServiceEvent& event) { replaceWith(event.inventoryDefinitions()); }
};

using ISDKInventoryModel = SDKInventoryModel;

}  // namespace tidewheel::platform::sdk
