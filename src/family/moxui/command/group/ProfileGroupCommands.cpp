#include "family/moxui/command/group/ProfileGroupCommands.h"

#include "family/moxui/command/SynchCommands.h"
#include "family/moxui/command/service/GuestCommands.h"
#include "family/moxui/command/service/ProfileCommands.h"
#include "family/moxui/parent/model/ProfileModel.h"

namespace tidewheel::moxui {

void MoxProfileCredentialCmd::addCommands() {
    add(make<MoxProfileLastLoggedCmd>());
}

bool MoxProfileCredentialCmd::processCommandResult(const IMoxExecutable&, const IMoxExecutableResult& result) {
    if (const auto* lastLogged = result.find<MoxProfileLastLoggedResult>()) {
        // The store remembers a child across a deletion and a change of account; only without a list is it trusted.
        const auto model = getProfileModel();
        const int id = lastLogged->profileId;
        if (model->hasProfileList() ? model->getProfileById(id) != nullptr : id > -1)
            addAuthentication(id);
        else
            addFallBack(-1);
        return true;
    }
    if (const auto* attempt = result.find<MoxProfileAuthenticateResult>(); attempt && !attempt->success()) {
        addFallBack(attempt->profileId);
        return true;
    }
    return result.success();
}

void MoxProfileCredentialCmd::addAuthentication(int profileId) {
    add(make<MoxProfileAuthenticateCmd>(), MoxProfileAuthenticateParameters{profileId});
}

void MoxProfileCredentialCmd::addFallBack(int failedProfileId) {
    const auto first = getProfileModel()->getProfileByIndex(1);
    if (first && first->profileId() != failedProfileId)
        addAuthentication(first->profileId());
    else
        add(make<MoxGuestProfileAuthenticateCmd>());
}

void MoxProfilesRefreshCmd::addCommands() {
    add(make<MoxSynchOnlineDataCmd>());
    add(make<MoxProfileGetAllCmd>());
}

bool MoxProfilesRefreshCmd::processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) {
    const int wanted = parameters<MoxProfilesRefreshParameters>().profileId;
    if (command.id() != MoxProfileGetAllCmd::ID || wanted == -1)
        return MoxProfileCredentialCmd::processCommandResult(command, result);

    if (result.success() && getProfileModel()->getProfileById(wanted))
        addAuthentication(wanted);
    else
        add(make<MoxProfileLastLoggedCmd>());
    return true;
}

void MoxProfileCreateGroupCmd::addCommands() {
    const auto child = parameters<MoxProfileCreateGroupParameters>();
    add(make<MoxProfileCreateCmd>(), MoxProfileCreateParameters{child.name, child.birthday});
    add(make<MoxAvatarSaveCmd>());
}

IMoxExecutableParameters MoxProfileCreateGroupCmd::fetchCommandParameters(const IMoxExecutable& command) const {
    if (command.id() == MoxAvatarSaveCmd::ID)
        return MoxAvatarSaveParameters{parameters<MoxProfileCreateGroupParameters>().avatar, createdProfileId()};
    return MoxBaseSequentialCommand::fetchCommandParameters(command);
}

int MoxProfileCreateGroupCmd::createdProfileId() const {
    const auto* creation = resultOf<MoxProfileCreateCmd>();
    return creation && creation->resultEvent ? creation->resultEvent->profileId() : -1;
}

void MoxProfileEditGroupCmd::addCommands() {
    const auto child = parameters<MoxProfileEditGroupParameters>().profile;
    add(make<MoxProfileEditCmd>(), MoxProfileEditParameters{child->profileId(), child->name(), child->birthdayDate()});
    add(make<MoxAvatarSaveCmd>(), MoxAvatarSaveParameters{child, child->profileId()});
}

void MoxProfileEditGroupCmd::sequentialCommandFinished(bool) {
    const auto* edit = resultOf<MoxProfileEditCmd>();
    const auto stored = edit && edit->resultEvent ? edit->resultEvent->profile() : nullptr;
    finished(Result{stored ? stored->profileId() : -1});
}

}  // namespace tidewheel::moxui
