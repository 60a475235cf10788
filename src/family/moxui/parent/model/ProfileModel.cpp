/*
 * Keeps the list of children and the current child, and runs the commands that change them. A
 * successful create, update or delete starts a refresh instead of editing the list here; commands
 * hand new records to listProfilesReceived() and the outcome of an authentication to
 * profileAuthenticated(). A switch makes the child current first and authenticates afterwards, so
 * until the answer the session holds a provisional or a guest's token.
 */
#include "family/moxui/parent/model/ProfileModel.h"

#include "family/moxui/command/group/ProfileGroupCommands.h"
#include "family/moxui/command/service/ProfileCommands.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/PlayOwner.h"
#include "family/moxui/parent/model/ProgressionModel.h"
#include "sdk/context/SDKContext.h"

namespace tidewheel::moxui {

using namespace platform::sdk;

namespace {

constexpr Logger logger("ProfileModel");

void announceDeletion() {
    MoxCommonContext::dispatch(
        SDKProfileDeleteServiceEvent(SDKProfileDeleteServiceEvent::PROFILE_DELETE_COMPLETED, -1));
}

}  // namespace

ProfileModel::ProfileModel() {
    MoxCommonContext::dispatcher()->addEventListener(MoxUiDataEvent::REFRESH_DATA_EVENT, this,
                                                     &ProfileModel::onRefreshData);
}

void ProfileModel::setProfiles(Profiles profiles) {
    _profiles = std::move(profiles);
    dispatchEvent(Event(PROFILES_CHANGE));
}

Ref<OlloProfile> ProfileModel::getProfileByIndex(int slot) const {
    const Profiles listed = profiles();
    // With three children, slot 3 reads listed[2], while 0 and 4 give null.
    return slot >= 1 && slot <= std::ssize(listed) ? listed[std::size_t(slot - 1)] : nullptr;
}

Ref<OlloProfile> ProfileModel::getProfileById(int profileId) const {
    // profiles() returns a copy, so the search and the end test must use this one local.
    const Profiles listed = profiles();
    const auto found = std::ranges::find(listed, profileId, &OlloProfile::profileId);
    return found == listed.end() ? nullptr : *found;
}

void ProfileModel::setCurrentProfile(Ref<OlloProfile> profile) {
    // Objects are compared, not ids: the same child from a newer list counts as a change.
    if (profile == _currentProfile)
        return;
    _currentProfile = std::move(profile);
    dispatchEvent(Event(CURRENT_PROFILE_CHANGE));
}

void ProfileModel::switchProfile(Ref<OlloProfile> profile) {
    if (!profile || profile == _currentProfile)
        return;
    setCurrentProfile(profile);
    // The answer may take as long as a time-out, and what is played meanwhile is this child's.
    givePlayProvisionallyTo(*profile);
    make<MoxProfileAuthenticateCmd>()->execute(MoxProfileAuthenticateParameters{profile->profileId()});
}

void ProfileModel::create(const QString& name, Ref<IAvatarData> avatar, const std::optional<QDateTime>& birthday) {
    const MoxProfileCreateGroupParameters child{name, std::move(avatar), birthday};
    runCommand<MoxProfileCreateGroupCmd>(child, this, [this](const MoxProfileGroupResult& result) {
        if (!result.success())
            return;
        refreshProfiles(result.profileId);
        MoxCommonContext::dispatch(
            SDKProfileCreateServiceEvent(SDKProfileCreateServiceEvent::PROFILE_CREATE_COMPLETED, nullptr, nullptr));
    });
}

void ProfileModel::update(Ref<OlloProfile> profile) {
    const MoxProfileEditGroupParameters child{std::move(profile)};
    runCommand<MoxProfileEditGroupCmd>(child, this, [this](const MoxProfileGroupResult& result) {
        if (!result.success())
            return;
        refreshProfiles(result.profileId);
        MoxCommonContext::dispatch(
            SDKProfileEditServiceEvent(SDKProfileEditServiceEvent::PROFILE_EDIT_COMPLETED, nullptr));
    });
}

void ProfileModel::deleteProfile(const OlloProfile* profile) {
    if (!profile) {
        logger.error("deleteProfile Profile was null!");
        // The completion is sent although nothing was deleted, so that a listener waiting for it
        // is not left hanging.
        announceDeletion();
        return;
    }
    runCommand<MoxProfileDeleteCmd>(MoxProfileDeleteParameters{profile->profileId()}, this, [this](const auto& result) {
        if (!result.resultEvent)
            return;
        refreshProfiles(result.resultEvent->profileId());
        announceDeletion();
    });
}

void ProfileModel::listProfilesReceived(const RefList<ISDKProfile>& records) {
    Profiles listed;
    for (const auto& record : records)
        listed.push_back(make<OlloProfile>(record));
    // Listeners of PROFILES_CHANGE run while the current profile is still the object chosen before
    // this list arrived.
    setProfiles(std::move(listed));
    MoxCommonContext::dispatch(MoxUiDataEvent(MoxUiDataEvent::PROFILE_GET_ALL_REFRESH_DATA_EVENT));
}

void ProfileModel::profileAuthenticated(int profileId, const ISDKProfileToken* token) {
    // An id of -1, or one that is not listed, falls back to slot 1; an empty list then leaves no
    // current child. The guest's id, 0, is looked up like any other.
    const auto requested = profileId > -1 ? getProfileById(profileId) : nullptr;
    setCurrentProfile(requested ? requested : getProfileByIndex(1));
    // This must follow setCurrentProfile(), because the session's token is compared with the new
    // current child's.
    if (!token)
        keepPlayFromOtherChildren();
    MoxCommonContext::dispatch(ProfileEvent(ProfileEvent::PROFILE_SWITCH, _currentProfile));
    // One logout uses the listener up, and the next authentication adds it again.
    MoxCommonContext::dispatcher()->addEventListener(SDKAccountLogoutServiceEvent::ACCOUNT_LOGOUT_COMPLETED, this,
                                                     &ProfileModel::onLogout, {.once = true});
}

void ProfileModel::removeProfile(int profileId) {
    // Neither change event is sent, and a removed child who is current stays so until another is
    // set.
    if (_profiles)
        std::erase_if(*_profiles, [&](const auto& profile) { return profile->profileId() == profileId; });
}

void ProfileModel::refreshProfiles(int profileId) {
    if (_profiles)
        make<MoxProfilesRefreshCmd>()->execute(MoxProfilesRefreshParameters{profileId});
    else
        getAccountModel()->refreshAccount();
}

// The session's token may be another child's, or dead. Play kept as the guest's can be given to the right child later.
void ProfileModel::keepPlayFromOtherChildren() const {
    // A provisional token fails this test even when it is the child's own, so a failed switch ends
    // with the guest's token.
    if (!isSessionAuthenticatedAs(_currentProfile))
        MoxCommonContext::sdkContext()->session()->setProfileToken(make<SDKGuestProfileToken>());
}

void ProfileModel::onRefreshData() {
    if (!profiles().empty())
        getProgressionModel()->retreiveProfilesProgress();
}

void ProfileModel::onLogout() {
    // The list goes first, so that a listener of the change below already finds hasProfileList()
    // false. PROFILES_CHANGE is not sent.
    _profiles.reset();
    setCurrentProfile(nullptr);
}

}  // namespace tidewheel::moxui
