/*
 * Decides whether a profile answer stands for a real child or for the guest. One test serves both
 * the profile and the token, so the two objects built from the same record agree.
 */
#include "sdk/context/service/profile/SDKProfile.h"

#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

namespace {

bool standsForGuest(const Value& record) {
    return record.isNothing() || record[ProfileProperty::ACCESS_TOKEN] == SDKGuestProfileToken::TOKEN;
}

}  // namespace

void SDKProfile::setBirthdayDate(const std::optional<QDateTime>& date) {
    record().set(ProfileProperty::BIRTHDAY, platformDateText(date));
}

// The id is an explicit 0, so profileId() gives 0 for the guest, while a profile whose record has
// no id falls back to -1.
SDKGuestProfile::SDKGuestProfile()
    : SDKProfile(
          Value::record({{ProfileProperty::ID, 0}, {ProfileProperty::ACCESS_TOKEN, SDKGuestProfileToken::TOKEN}})) {}

Ref<ISDKProfile> SDKPlatformProfileDefinitionFactory::createProfile(const Value& record) const {
    if (standsForGuest(record))
        return make<SDKGuestProfile>();
    return make<SDKProfile>(record);
}

Ref<ISDKProfileToken> SDKPlatformProfileDefinitionFactory::createProfileToken(const Value& record) const {
    if (standsForGuest(record))
        return make<SDKGuestProfileToken>();
    return make<SDKProfileToken>(record);
}

}  // namespace tidewheel::platform::sdk
