#pragma once

// The account's children, and the current one, who owns everything that is played. The model sends its two change
// events on itself and everything else on the bus; the completion types are those of the profile service's events.

#include "family/moxui/parent/model/BaseModel.h"
#include "family/moxui/parent/model/OlloProfile.h"
#include "sdk/context/service/profile/SDKProfileEvents.h"

namespace tidewheel::moxui {

class ProfileModel : public BaseModel, public EventDispatcher {
public:
    using Profiles = std::vector<Ref<OlloProfile>>;

    static constexpr auto CURRENT_PROFILE_CHANGE = "currentProfileChange";
    static constexpr auto PROFILES_CHANGE = "profilesChange";
    static constexpr int MAX_NB_PROFILES = 4;
    static constexpr int MAX_CHARS_PROFILE_NAME = 12;

    ProfileModel();

    // Every list from the platform brings new objects. An account without children lists the guest.
    Profiles profiles() const { return _profiles.value_or(Profiles()); }
    // False before the first list and after a sign-out.
    bool hasProfileList() const { return _profiles.has_value(); }
    void setProfiles(Profiles profiles);
    // Slots count from 1. Both give null when there is no such child.
    Ref<OlloProfile> getProfileByIndex(int slot) const;
    Ref<OlloProfile> getProfileById(int profileId) const;

    // May be null.
    const Ref<OlloProfile>& currentProfile() const { return _currentProfile; }
    void setCurrentProfile(Ref<OlloProfile> profile);
    bool isGuest() const { return !_currentProfile || _currentProfile->isGuest(); }

    // The child is current at once; ProfileEvent::PROFILE_SWITCH follows the authentication.
    void switchProfile(Ref<OlloProfile> profile);
    // Each sends its completion (PROFILE_CREATE_COMPLETED and so on) while the list is still being refreshed; a created
    // or edited child then becomes current. A failure is shown to the parent and sends nothing else.
    void create(const QString& name, Ref<IAvatarData> avatar, const std::optional<QDateTime>& birthday = {});
    void update(Ref<OlloProfile> profile);
    void deleteProfile(const OlloProfile* profile);

    // For the commands.
    void listProfilesReceived(const sdk::RefList<sdk::ISDKProfile>& records);
    // Makes that child current, or else the first listed one. Without a token the authentication has failed.
    void profileAuthenticated(int profileId, const sdk::ISDKProfileToken* token);
    void removeProfile(int profileId);

private:
    void refreshProfiles(int profileId);
    void keepPlayFromOtherChildren() const;
    void onRefreshData();
    void onLogout();

    std::optional<Profiles> _profiles;
    Ref<OlloProfile> _currentProfile;
};

}  // namespace tidewheel::moxui
