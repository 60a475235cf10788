#pragma once

// A child as the screens and the game see one: the platform's record, the chosen picture and the overall progress.

#include "family/moxui/parent/model/AvatarData.h"
#include "sdk/context/service/profile/SDKProfile.h"

namespace tidewheel::moxui {

class OlloProfile : public IAvatarData {
public:
    // The record is shared, not copied. Null stands for the guest.
    explicit OlloProfile(Ref<platform::sdk::ISDKProfile> record);

    // The same child over a record of its own: a form edits this and passes it to ProfileModel::update(), so that
    // nothing shows as saved before it is.
    Ref<OlloProfile> editableCopy() const;

    // 0 for the guest.
    int profileId() const { return _record->profileId(); }
    QString accessToken() const { return _record->accessToken(); }
    bool isGuest() const { return _record->isGuest(); }
    std::optional<QDateTime> createdAtDate() const { return _record->createdAtDate(); }
    std::optional<QDateTime> lastLogin() const { return _record->lastLogin(); }

    // The setters change only what is in memory.
    QString name() const { return _record->name(); }
    void setName(const QString& name) { _record->setName(name); }
    std::optional<QDateTime> birthdayDate() const { return _record->birthdayDate(); }
    void setBirthdayDate(const std::optional<QDateTime>& date) { _record->setBirthdayDate(date); }

    // The platform's raw avatar record, or null.
    Value avatar() const { return _record->avatar(); }
    QString avatarKey() const override { return _avatarKey; }
    QString avatarPath() const override;
    void setAvatarData(const IAvatarData& avatar) { _avatarKey = avatar.avatarKey(); }

    // From 0 to 1, written by the progression model.
    double progress() const { return _progress; }
    void setProgress(double progress) { _progress = progress; }

    QString toString() const;

private:
    Ref<platform::sdk::ISDKProfile> _record;
    QString _avatarKey;
    double _progress = 0;
};

}  // namespace tidewheel::moxui
