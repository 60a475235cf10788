/*
 * Builds the picture catalogue from a fixed list of names, looks entries up by file name and saves
 * a choice through a command, whose result event is passed to the bus.
 */
#include "family/moxui/parent/model/AvatarModel.h"

#include "family/moxui/command/service/ProfileCommands.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"

namespace tidewheel::moxui {

AvatarModel::AvatarModel() {
    // Keeps the array's order, which makes its first name the default picture.
    for (const QString key : AVATARS)
        _avatars.push_back(make<AvatarData>(key, AVATAR_PATH + key));
}

Ref<IAvatarData> AvatarModel::getAvatarDataByKey(const QString& key) const {
    const auto found = std::ranges::find(_avatars, key, &IAvatarData::avatarKey);
    return found == _avatars.end() ? nullptr : *found;
}

QString AvatarModel::getGuestAvatar() {
    return UiGlobalUtils::GUEST_AVATAR;
}

// The id reaches the command as given, -1 included.
void AvatarModel::saveAvatar(Ref<IAvatarData> avatar, int profileId) {
    runCommand<MoxAvatarSaveCmd>(MoxAvatarSaveParameters{std::move(avatar), profileId}, this, [](const auto& result) {
        if (result.resultEvent)
            MoxCommonContext::dispatch(*result.resultEvent);
    });
}

}  // namespace tidewheel::moxui
