#pragma once

// The application's catalogue of virtual goods.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/catalog/SDKPlatformCatalogService.h"

namespace tidewheel::platform::sdk {

class SDKCatalogModel : public SDKListModel<ISDKCatalogService, ISDKCatalogDefinition> {
public:
    using SDKListModel::SDKListModel;

    bool ready() const override { return _list.isHeld(); }
    const RefList<ISDKCatalogDefinition>& catalogDefinitions() const { return _list.items(); }
    RefList<ISDKCatalogDefinition> getCatalogDefinitionsByCatalogType(const QString& catalogType) const {
        return findAll(_list.items(), &ISDKCatalogDefinition::catalogType, catalogType);
    }
    Ref<ISDKCatalogDefinition> getCatalogDefinitionById(const QString& catalogType, int id) const {
        return findFirst(getCatalogDefinitionsByCatalogType(catalogType), &ISDKCatalogDefinition::id, id);
    }

protected:
    void request() override {
        follow(SDKCatalogGetDefinitionServiceEvent::CATALOG_GET_DEFINITION_COMPLETED, &SDKCatalogModel::onItems);
        service().getDefinition();
    }

private:
    void onItems(const SDKCatalogGetDefinitionServiceEvent& event) { replaceWith(event.catalogDefinitions()); }
};

using ISDKCatalogModel = SDKCatalogModel;

}  // namespace tidewheel::platform::sdk
