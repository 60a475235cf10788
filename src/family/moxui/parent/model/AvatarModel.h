#pragma once

// The catalogue of pictures that a parent chooses from for a child.

#include "family/moxui/parent/model/AvatarData.h"

#include <array>
#include <vector>

namespace tidewheel::moxui {

class AvatarModel : public Object {
public:
    static constexpr auto AVATAR_PATH = "/parent/avatar/";
    static constexpr std::array AVATARS{
        "avatar_bear_birthday.png", "avatar_bear_black_hat.png",  "avatar_bear_flower.png",
        "avatar_bear_mex.png",      "avatar_pingouin_blond.png",  "avatar_pingouin_hockey.png",
        "avatar_pingouin_punk.png", "avatar_pingouin_school.png", "avatar_seal_christmas_hat.png",
        "avatar_seal_lutin.png",    "avatar_seal_party.png",      "avatar_seal_pirate.png"};

    AvatarModel();

    const std::vector<Ref<IAvatarData>>& avatarList() const { return _avatars; }
    Ref<IAvatarData> getDefaultAvatarData() const { return _avatars.front(); }
    // Null for a key that is not in the catalogue.
    Ref<IAvatarData> getAvatarDataByKey(const QString& key) const;
    // The path of the guest's picture, which cannot be chosen.
    static QString getGuestAvatar();

    // By default for the current child. Success sends AVATAR_SAVE_COMPLETED on the bus; a failure sends nothing.
    void saveAvatar(Ref<IAvatarData> avatar, int profileId = -1);

private:
    std::vector<Ref<IAvatarData>> _avatars;
};

}  // namespace tidewheel::moxui
