#pragma once

// The current child's saved creations, kept in step with every save and removal that the service reports.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/ugc/SDKPlatformUGCService.h"

namespace tidewheel::platform::sdk {

class SDKUGCModel : public SDKListModel<ISDKUGCService, ISDKUGCState> {
public:
    using SDKListModel::SDKListModel;

    // Categories count from the next refresh. Until the first is added, every state is listed; an emptied list keeps
    // only the states without a category.
    void addCategory(const QString& category);
    void removeCategory(const QString& category);
    const RefList<ISDKUGCState>& states() const { return _list.items(); }

protected:
    void request() override;

private:
    void onStates(const SDKUGCGetStateServiceEvent& event) { replaceWith(event.states()); }
    void onSaved(const SDKUGCSaveStateServiceEvent& event);
    void onRemoved(const SDKUGCRemoveStateServiceEvent& event);

    std::optional<QStringList> _categories;
};

using ISDKUGCModel = SDKUGCModel;

}  // namespace tidewheel::platform::sdk
