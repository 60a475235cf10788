#pragma once

// A child's profile, and the guest that stands in when there is none.

#include "sdk/context/service/SDKBaseDefinition.h"
#include "sdk/context/session/SDKTokens.h"

namespace tidewheel::platform::sdk {

// The setters write into the shared record, which may be the one that the store holds.
class SDKProfile : public SDKBaseDefinition {
public:
    using SDKBaseDefinition::SDKBaseDefinition;

    int profileId() const { return getPropertyAsInt(ProfileProperty::ID, -1); }
    QString accessToken() const { return getPropertyAsString(ProfileProperty::ACCESS_TOKEN); }
    QString name() const { return getPropertyAsString(ProfileProperty::NAME); }
    std::optional<QDateTime> birthdayDate() const { return getPropertyAsDate(ProfileProperty::BIRTHDAY); }
    // The raw record {reference_key}, or null.
    Value avatar() const { return getProperty(ProfileProperty::AVATAR); }
    std::optional<QDateTime> createdAtDate() const { return getPropertyAsDate(ProfileProperty::CREATED_AT); }
    std::optional<QDateTime> lastLogin() const { return getPropertyAsDate(ProfileProperty::LAST_LOGIN); }
    virtual bool isGuest() const { return false; }

    virtual void setBirthdayDate(const std::optional<QDateTime>& date);
    virtual void setName(const QString& name) { record().set(ProfileProperty::NAME, name); }
};

using ISDKProfile = SDKProfile;

// Has the id 0, the guest profile marker for a token, and nothing else.
class SDKGuestProfile : public SDKProfile {
public:
    SDKGuestProfile();

    bool isGuest() const override { return true; }
    void setBirthdayDate(const std::optional<QDateTime>&) override {}
    void setName(const QString&) override {}
};

// No record at all, or one that carries the guest profile marker, stands for the guest.
class SDKPlatformProfileDefinitionFactory : public virtual Object {
public:
    virtual Ref<ISDKProfile> createProfile(const Value& record) const;
    virtual Ref<ISDKProfileToken> createProfileToken(const Value& record) const;
};

using ISDKProfileDefinitionFactory = SDKPlatformProfileDefinitionFactory;

}  // namespace tidewheel::platform::sdk
