/*
 * Keeps the old profile interface working on top of the user data in SDKUtils. Custom data and
 * character data share that one store, so setting or clearing either replaces both. Held here are
 * only the profile record and the custom data last read or set.
 */
#include "framework/cubbyhub/SDKUserProfile.h"

#include "core/core/Error.h"
#include "framework/cubbyhub/SDKBase.h"

namespace tidewheel::cubbyhub {
namespace {

void reportDeprecated(const QString& member, const QString& replacement) {
    SDKUtils::reportError(member + " from SDKUserProfile is deprecated. Use SDKUtils." + replacement + "() instead.");
}

}  // namespace

SDKUserProfile::SDKUserProfile(Value record, const Value& id) : _record(std::move(record)) {
    // The separate test for presence refuses a record without an id even when the expected id is
    // itself nothing.
    if (!_record.has("id") || !_record["id"].looselyEquals(id))
        throw Error("Illegal instanciation of UserProfile");
    if (_record["characters"].isNothing())
        _record.set("characters", Value::record());
}

Value SDKUserProfile::customData() {
    reportDeprecated("customData property", "getUserData");
    // Remembered because updateCustomData() and updateUserProfile() save this value later.
    _customData = SDKUtils::getUserData();
    return _customData;
}

void SDKUserProfile::setCustomData(const Value& data) {
    _customData = data;
    SDKUtils::saveUserData(data);
}

Value SDKUserProfile::characterData() const {
    reportDeprecated("characterData property", "getUserData");
    return SDKUtils::getUserData();
}

void SDKUserProfile::setCharacterData(const Value& data) {
    SDKUtils::saveUserData(data);
}

void SDKUserProfile::clearCustomData() {
    reportDeprecated("clearCustomData()", "clearUserData");
    SDKUtils::saveUserData(Value::record());
}

void SDKUserProfile::clearCharacterData() {
    reportDeprecated("clearCharacterData()", "clearUserData");
    SDKUtils::saveUserData(Value::record());
}

void SDKUserProfile::updateCustomData() {
    reportDeprecated("updateCustomData()", "saveUserData");
    SDKUtils::saveUserData(_customData);
}

void SDKUserProfile::updateUserProfile(SDKBase& target) {
    target.updateUserProfile();
    // Nothing is held until custom data has been read or set; saving then would overwrite the
    // stored data with nothing.
    if (!_customData.isNothing())
        SDKUtils::saveUserData(_customData);
}

}  // namespace tidewheel::cubbyhub
