#include "family/moxui/command/service/ProfileCommands.h"

#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/parent/model/ProfileModel.h"

namespace tidewheel::moxui {

namespace {

ServiceCallOptions formOptions() {
    return {.namedExceptions = {sdk::SDKExceptionEvent::MAX_PROFILE_LIMIT_EXCEPTION},
            .relaysBusy = true,
            .reportsFailure = true};
}

}  // namespace

void MoxProfileGetAllCmd::conclude(Result& result) {
    if (result.success())
        getProfileModel()->listProfilesReceived(result.sdkProfiles());
}

void MoxProfileAuthenticateCmd::conclude(Result& result) {
    result.profileId = parameters<MoxProfileAuthenticateParameters>().profileId;
    getProfileModel()->profileAuthenticated(result.profileId, result.profileToken());
}

void MoxProfileLastLoggedCmd::conclude(Result& result) {
    const int remembered = result.resultEvent ? result.resultEvent->profileId() : -1;
    result.profileId = remembered;
    std::optional<QDateTime> latest;
    for (const auto& profile : getProfileModel()->profiles()) {
        // The dates are whole seconds; within one, the store knows who came last.
        const bool winsTie = latest && profile->lastLogin() == latest && profile->profileId() == remembered;
        if (profile->lastLogin() > latest || winsTie) {
            latest = profile->lastLogin();
            result.profileId = profile->profileId();
        }
    }
}

MoxProfileCreateCmd::MoxProfileCreateCmd()
    : MoxServiceCmd(ID, Result::Completion::PROFILE_CREATE_COMPLETED, formOptions()) {}

void MoxProfileCreateCmd::call() {
    const auto [name, birthday] = parameters<MoxProfileCreateParameters>();
    service()->create(name, birthday);
}

MoxProfileEditCmd::MoxProfileEditCmd() : MoxServiceCmd(ID, Result::Completion::PROFILE_EDIT_COMPLETED, formOptions()) {}

void MoxProfileEditCmd::call() {
    const auto [profileId, name, birthday] = parameters<MoxProfileEditParameters>();
    service()->edit(profileId, name, birthday);
}

void MoxProfileDeleteCmd::conclude(Result& result) {
    if (result.resultEvent)
        getProfileModel()->removeProfile(result.resultEvent->profileId());
}

void MoxAvatarSaveCmd::call() {
    auto [avatar, profileId] = parameters<MoxAvatarSaveParameters>();
    if (!avatar)
        avatar = getAvatarModel()->getDefaultAvatarData();
    service()->save(avatar->avatarKey(), profileId);
}

}  // namespace tidewheel::moxui
