#pragma once

// One command for each operation on the children's profiles and avatars. Listing, authenticating and deleting bring
// the profile model in step before they end. Throughout, the profile id -1 stands for none.

#include "family/moxui/command/MoxServiceCmd.h"
#include "family/moxui/parent/model/AvatarData.h"
#include "sdk/context/service/avatar/SDKPlatformAvatarService.h"
#include "sdk/context/service/profile/SDKPlatformProfileService.h"

namespace tidewheel::moxui {

struct MoxProfileCommand {
    static constexpr auto PROFILE_LAST_LOGGED = "profileLastLoggedCommand";
    static constexpr auto PROFILE_AUTHENTICATE = "profileAuthenticateCommand";
    static constexpr auto PROFILE_GET_ALL = "profileGetAllCommand";
    static constexpr auto PROFILE_CREATE = "profileCreate";
    static constexpr auto PROFILE_EDIT = "profileEdit";
    static constexpr auto PROFILE_DELETE = "profileDelete";
};

struct MoxAvatarCommand {
    static constexpr auto SAVE = "avatarSaveCommand";
};

template <class Result>
using MoxBaseProfileCmd = MoxServiceCmd<&sdk::ISDKService::profile, Result>;
template <class Result>
using MoxBaseAvatarCmd = MoxServiceCmd<&sdk::ISDKService::avatar, Result>;

struct MoxProfileGetAllResult : MoxServiceResult<sdk::SDKProfileGetAllServiceEvent> {
    sdk::RefList<sdk::ISDKProfile> sdkProfiles() const { return payload(&Completion::profiles); }
};

class MoxProfileGetAllCmd : public MoxBaseProfileCmd<MoxProfileGetAllResult> {
public:
    static constexpr auto ID = MoxProfileCommand::PROFILE_GET_ALL;
    MoxProfileGetAllCmd() : MoxServiceCmd(ID, Result::Completion::PROFILE_GET_ALL_COMPLETED) {}

private:
    void call() override { service()->getAll(); }
    void conclude(Result& result) override;
};

struct MoxProfileAuthenticateParameters {
    int profileId;
};

struct MoxProfileAuthenticateResult : MoxServiceResult<sdk::SDKProfileAuthenticateServiceEvent> {
    // The one that was asked for.
    int profileId = -1;

    Ref<sdk::ISDKProfileToken> profileToken() const { return payload(&Completion::profileToken); }
    bool success() const { return profileToken(); }
};

// Makes the child the model's current one, even when the platform does not answer.
class MoxProfileAuthenticateCmd : public MoxBaseProfileCmd<MoxProfileAuthenticateResult> {
public:
    static constexpr auto ID = MoxProfileCommand::PROFILE_AUTHENTICATE;
    MoxProfileAuthenticateCmd() : MoxServiceCmd(ID, Result::Completion::PROFILE_AUTHENTICATE_COMPLETED) {}

private:
    void call() override { service()->authenticate(parameters<MoxProfileAuthenticateParameters>().profileId); }
    void conclude(Result& result) override;
};

struct MoxProfileLastLoggedResult : MoxServiceResult<sdk::SDKProfileGetLastLoggedProfileServiceEvent> {
    int profileId = -1;

    bool success() const { return true; }
};

// Finds the child to resume: the listed one who signed in last, else the one that the store remembers.
class MoxProfileLastLoggedCmd : public MoxBaseProfileCmd<MoxProfileLastLoggedResult> {
public:
    static constexpr auto ID = MoxProfileCommand::PROFILE_LAST_LOGGED;
    MoxProfileLastLoggedCmd() : MoxServiceCmd(ID, Result::Completion::PROFILE_GET_LAST_LOGGED_COMPLETED) {}

private:
    void call() override { service()->getLastLoggedProfile(); }
    void conclude(Result& result) override;
};

struct MoxProfileCreateParameters {
    QString name;
    std::optional<QDateTime> birthday;
};

using MoxProfileCreateResult = MoxServiceResult<sdk::SDKProfileCreateServiceEvent>;

class MoxProfileCreateCmd : public MoxBaseProfileCmd<MoxProfileCreateResult> {
public:
    static constexpr auto ID = MoxProfileCommand::PROFILE_CREATE;
    MoxProfileCreateCmd();

private:
    void call() override;
};

struct MoxProfileEditParameters {
    int profileId;
    QString name;
    std::optional<QDateTime> birthday;
};

using MoxProfileEditResult = MoxServiceResult<sdk::SDKProfileEditServiceEvent>;

class MoxProfileEditCmd : public MoxBaseProfileCmd<MoxProfileEditResult> {
public:
    static constexpr auto ID = MoxProfileCommand::PROFILE_EDIT;
    MoxProfileEditCmd();

private:
    void call() override;
};

struct MoxProfileDeleteParameters {
    int profileId;
};

using MoxProfileDeleteResult = MoxServiceResult<sdk::SDKProfileDeleteServiceEvent>;

class MoxProfileDeleteCmd : public MoxBaseProfileCmd<MoxProfileDeleteResult> {
public:
    static constexpr auto ID = MoxProfileCommand::PROFILE_DELETE;
    MoxProfileDeleteCmd() : MoxServiceCmd(ID, Result::Completion::PROFILE_DELETE_COMPLETED, {.reportsFailure = true}) {}

private:
    void call() override { service()->deleteProfile(parameters<MoxProfileDeleteParameters>().profileId); }
    void conclude(Result& result) override;
};

struct MoxAvatarSaveParameters {
    // Null saves the catalogue's default.
    Ref<IAvatarData> avatarData;
    int profileId = sdk::ISDKAvatarService::CURRENT_PROFILE;
};

using MoxAvatarSaveResult = MoxServiceResult<sdk::SDKAvatarSaveServiceEvent>;

class MoxAvatarSaveCmd : public MoxBaseAvatarCmd<MoxAvatarSaveResult> {
public:
    static constexpr auto ID = MoxAvatarCommand::SAVE;
    MoxAvatarSaveCmd() : MoxServiceCmd(ID, Result::Completion::AVATAR_SAVE_COMPLETED) {}

private:
    void call() override;
};

}  // namespace tidewheel::moxui
