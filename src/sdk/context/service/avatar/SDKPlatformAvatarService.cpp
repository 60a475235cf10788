/*
 * Sends the chosen picture under the token that fits the target child, and reports completion
 * without reading the answer.
 */
#include "sdk/context/service/avatar/SDKPlatformAvatarService.h"

namespace tidewheel::platform::sdk {

namespace {

class SDKPlatformAvatarEventFactory : public ISDKServiceEventFactory {
public:
    Completion create(const BaseSDKDataServiceEvent&) override {
        return std::make_unique<SDKAvatarSaveServiceEvent>(SDKAvatarSaveServiceEvent::AVATAR_SAVE_COMPLETED);
    }
};

}  // namespace

void SDKPlatformAvatarService::save(const QString& referenceKey, int profileId) {
    // The child's own token says whose picture it is, so profile_id gets no value. For another
    // profile, say 7, the parent's account token is sent and 7 names the child.
    if (profileId == CURRENT_PROFILE)
        call(AvatarAction::SAVE, {profileToken(), referenceKey});
    else
        call(AvatarAction::SAVE, {accountToken(), referenceKey, profileId});
}

Ref<ISDKServiceEventFactory> SDKPlatformAvatarService::createServiceEventFactory() {
    return make<SDKPlatformAvatarEventFactory>();
}

}  // namespace tidewheel::platform::sdk
