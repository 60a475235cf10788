/*
 * Declares one call that saves a picture choice, with an event that only says it is done.
 */
#pragma once

// Records which picture a child has chosen. It needs a connection; the choice comes back inside the child's profile.

#include "sdk/context/service/Family.h"

namespace tidewheel::platform::sdk {

// The profile id stands last because it is the one value that can be left out.
struct AvatarAction {
    static inline const SDKServiceDefinition SAVE{
        "avatar.save", {"access_token", "reference_key", "profile_id"}, Connection::Required};
};

// Has no payload; whoever needs the new picture must fetch the profile.
class SDKAvatarSaveServiceEvent : public EventKind<SDKAvatarSaveServiceEvent, SDKServiceCallEvent> {
public:
    static constexpr auto AVATAR_SAVE_COMPLETED = "avatarSaveCompleted";

    using EventKind::EventKind;
};

using SDKPlatformAvatarAmfDataService = BaseAmfDataService;
using SDKPlatformAvatarJsonDataService = BaseJsonDataService;
using SDKPlatformAvatarDataServiceFactory =
    DataServiceFactory<SDKPlatformAvatarAmfDataService, SDKPlatformAvatarJsonDataService>;

class SDKPlatformAvatarService : public FamilyService<SDKPlatformAvatarDataServiceFactory> {
public:
    // A marker that is compared and never sent as an id.
    static constexpr int CURRENT_PROFILE = -1;

    using FamilyService::FamilyService;

    // Without a profile id the current child is meant; with one, the call relies on the parent's
    // account token.
    void save(const QString& referenceKey, int profileId = CURRENT_PROFILE);

protected:
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;
};

using ISDKAvatarService = SDKPlatformAvatarService;

}  // namespace tidewheel::platform::sdk
