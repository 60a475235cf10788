#pragma once

// The store markets, and what each knows of the family's applications. Both lists outlive disposal.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/market/SDKPlatformMarketService.h"

namespace tidewheel::platform::sdk {

class SDKMarketDefinitionModel : public SDKListModel<ISDKMarketService, ISDKMarketDefinition> {
public:
    using SDKListModel::SDKListModel;

    const RefList<ISDKMarketDefinition>& marketDefinitions() const { return _list.items(); }
    Ref<ISDKMarketDefinition> retrieveMarketDefinitionByName(const QString& name) const {
        return findFirst(_list.items(), &ISDKMarketDefinition::name, name);
    }
    Ref<ISDKMarketDefinition> retrieveMarketDefinitionByHash(const QString& hash) const {
        return findFirst(_list.items(), &ISDKMarketDefinition::hash, hash);
    }

protected:
    void request() override {
        follow(SDKMarketGetDefinitionEvent::MARKET_GET_DEFINITION_COMPLETED,
               &SDKMarketDefinitionModel::onMarketGetDefinitionCompleted);
        service().getDefinition();
    }
    void dropData() override {}
    virtual void onMarketGetDefinitionCompleted(const SDKMarketGetDefinitionEvent& event) {
        replaceWith(event.definitions());
    }
};

// Gathers the applications of every answer; one that it holds already stays.
class SDKMarketApplicationModel : public SDKServiceModel<ISDKMarketService> {
public:
    using SDKServiceModel::SDKServiceModel;

    const RefList<ISDKMarketApplication>& marketApplications() const { return _applications; }
    Ref<ISDKMarketApplication> getMarketApplicationByApplicationId(int id) const {
        return findFirst(_applications, &ISDKMarketApplication::id, id);
    }
    Ref<ISDKMarketApplication> getMarketApplicationByApplicationHash(const QString& hash) const {
        return findFirst(_applications, &ISDKMarketApplication::hash, hash);
    }
    // Travels with every refresh: add the keys of the applications wanted.
    const Ref<SDKMarketMetadataFilterByApplication>& marketApplicationFilter() {
        if (!_filter)
            _filter = createDefaultApplicationFilter();
        return _filter;
    }

protected:
    void request() override {
        follow(SDKMarketGetApplicationMetadataEvent::MARKET_GET_APPLICATION_METADATA_COMPLETED,
               &SDKMarketApplicationModel::onMarketGetApplicationMetadataCompleted);
        service().getApplicationMetadata(marketApplicationFilter());
    }
    virtual void onMarketGetApplicationMetadataCompleted(const SDKMarketGetApplicationMetadataEvent& event) {
        for (const auto& application : event.marketApplications()) {
            if (!hasMarketApplicationByApplicationId(application->id()))
                addMarketApplication(application);
        }
        answered();
    }
    virtual void addMarketApplication(const Ref<ISDKMarketApplication>& application) {
        _applications.push_back(application);
    }
    virtual bool hasMarketApplicationByApplicationId(int id) const {
        return getMarketApplicationByApplicationId(id) != nullptr;
    }
    virtual Ref<SDKMarketMetadataFilterByApplication> createDefaultApplicationFilter() const {
        return make<SDKMarketMetadataFilterByApplication>();
    }

private:
    RefList<ISDKMarketApplication> _applications;
    Ref<SDKMarketMetadataFilterByApplication> _filter;
};

using ISDKMarketDefinitionModel = SDKMarketDefinitionModel;
using ISDKMarketApplicationModel = SDKMarketApplicationModel;

class SDKMarketModel : public SDKDynamicModel {
public:
    explicit SDKMarketModel(Ref<ISDKMarketService> service) : _service(std::move(service)) {}

    Ref<ISDKMarketApplicationModel> application() { return obtain<SDKMarketApplicationModel>(_service); }
    Ref<ISDKMarketDefinitionModel> definition() { return obtain<SDKMarketDefinitionModel>(_service); }

private:
    Ref<ISDKMarketService> _service;
};

using ISDKMarketModel = SDKMarketModel;

}  // namespace tidewheel::platform::sdk
