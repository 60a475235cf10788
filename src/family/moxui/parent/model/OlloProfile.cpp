/*
 * Wraps a platform record, with a guest's in place of null, and keeps the picture key beside it,
 * so that choosing a picture leaves the record's own avatar unchanged.
 */
#include "family/moxui/parent/model/OlloProfile.h"

#include "core/core/Text.h"
#include "core/io/Files.h"
#include "family/moxui/parent/model/AvatarModel.h"

namespace tidewheel::moxui {

using namespace platform::sdk;

namespace {

constexpr auto UNCHOSEN_AVATAR = "avatar_seal_pirate.png";

// The key comes from the gateway and becomes part of a path.
QString avatarKeyOf(const ISDKProfile& record) {
    const QString key = record.avatar()["reference_key"].textOr();
    return Files::isPlainName(key) ? key : UNCHOSEN_AVATAR;
}

}  // namespace

// The key is read through _record, which is declared first and so initialized first; the parameter
// may already be moved from.
OlloProfile::OlloProfile(Ref<ISDKProfile> record)
    : _record(record ? std::move(record) : Ref<ISDKProfile>(make<SDKGuestProfile>())),
      _avatarKey(avatarKeyOf(*_record)) {}

Ref<OlloProfile> OlloProfile::editableCopy() const {
    const Value identity =
        Value::record({{ProfileProperty::ID, profileId()}, {ProfileProperty::ACCESS_TOKEN, accessToken()}});
    const auto copy = make<OlloProfile>(isGuest() ? nullptr : make<SDKProfile>(identity));
    copy->setName(name());
    copy->setBirthdayDate(birthdayDate());
    // The identity above holds no avatar, so the key is carried over separately.
    copy->setAvatarData(*this);
    copy->setProgress(_progress);
    return copy;
}

QString OlloProfile::avatarPath() const {
    return AvatarModel::AVATAR_PATH + _avatarKey;
}

QString OlloProfile::toString() const {
    return substitute("[OlloProfile {0} -> {1} progress: {2}]", {profileId(), name(), _progress});
}

}  // namespace tidewheel::moxui
