#pragma once

// The applications of the product line, with their resources and variables.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/line/SDKPlatformLineService.h"

namespace tidewheel::platform::sdk {

class SDKLineModel : public SDKListModel<ISDKLineService, ISDKLineApplication> {
public:
    using SDKListModel::SDKListModel;

    const RefList<ISDKLineApplication>& lineApplications() const { return _list.items(); }
    Ref<ISDKLineApplication> getLineApplicationByApplicationId(int id) const {
        return findFirst(_list.items(), &ISDKLineApplication::id, id);
    }
    Ref<ISDKLineApplication> getLineApplicationByApplicationHash(const QString& hash) const {
        return findFirst(_list.items(), &ISDKLineApplication::hash, hash);
    }

    // Travels with every refresh; null stands for an empty filter.
    void setLineMetadataFilter(Ref<ISDKLineServiceMetadataFilter> filter) { _filter = std::move(filter); }
    const Ref<ISDKLineServiceMetadataFilter>& lineMetadataFilter() {
        if (!_filter)
            _filter = make<SDKLineServiceMetadataFilter>();
        return _filter;
    }

protected:
    void request() override {
        follow(SDKLineGetMetadataEvent::LINE_GET_APPLICATION_METADATA_COMPLETED, &SDKLineModel::onApplications);
        service().getApplicationMetadata(lineMetadataFilter());
    }

private:
    void onApplications(const SDKLineGetMetadataEvent& event) { replaceWith(event.lineApplications()); }

    Ref<ISDKLineServiceMetadataFilter> _filter;
};

using ISDKLineModel = SDKLineModel;

}  // namespace tidewheel::platform::sdk
