#pragma once

// The children of the account that is signed in.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/profile/SDKPlatformProfileService.h"

namespace tidewheel::platform::sdk {

class SDKProfileModel : public SDKListModel<ISDKProfileService, ISDKProfile> {
public:
    SDKProfileModel(Ref<ISDKSession> session, Ref<ISDKProfileService> service)
        : SDKListModel(std::move(service)), _session(std::move(session)) {}

    bool ready() const override { return _list.isHeld(); }
    const RefList<ISDKProfile>& profiles() const { return _list.items(); }
    Ref<ISDKProfile> getProfileByAccessToken(const QString& token) const {
        return findFirst(profiles(), &ISDKProfile::accessToken, token);
    }
    Ref<ISDKProfile> getProfileByProfileId(int id) const { return findFirst(profiles(), &ISDKProfile::profileId, id); }
    // The child whose token the session holds, or null.
    Ref<ISDKProfile> loggedProfile() const {
        return _session->hasProfileToken() ? getProfileByAccessToken(_session->profileToken()->token()) : nullptr;
    }

protected:
    void request() override {
        follow(SDKProfileGetAllServiceEvent::PROFILE_GET_ALL_COMPLETED, &SDKProfileModel::onProfiles);
        service().getAll();
    }
    // The list outlives disposal.
    void dropData() override {}

private:
    void onProfiles(const SDKProfileGetAllServiceEvent& event) { replaceWith(event.profiles()); }

    Ref<ISDKSession> _session;
};

using ISDKProfileModel = SDKProfileModel;

}  // namespace tidewheel::platform::sdk
