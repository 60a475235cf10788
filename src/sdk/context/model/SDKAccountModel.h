#pragma once

// The record of the account that is signed in.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/account/SDKPlatformAccountService.h"

namespace tidewheel::platform::sdk {

class SDKAccountModel : public SDKServiceModel<ISDKAccountService> {
public:
    using SDKServiceModel::SDKServiceModel;

    bool ready() const override { return _account != nullptr; }
    const Ref<ISDKAccount>& loggedAccount() const { return _account; }

protected:
    void request() override {
        follow(SDKAccountGetServiceEvent::ACCOUNT_GET_COMPLETED, &SDKAccountModel::onAccount, AHEAD);
        service().get();
    }
    void dropData() override { _account.reset(); }

private:
    void onAccount(const SDKAccountGetServiceEvent& event) {
        _account = event.account();
        answered();
    }

    Ref<ISDKAccount> _account;
};

using ISDKAccountModel = SDKAccountModel;

}  // namespace tidewheel::platform::sdk
