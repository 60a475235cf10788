#include "sdk/context/service/profile/SDKPlatformProfileService.h"

#include "core/core/Clock.h"

namespace tidewheel::platform::sdk {

namespace {

// The stored list must not wait for the next `getAll`, which may never be answered: a child's progress is filed under
// the id found there, and a deleted child's play could not be sent.
void keepListInStep(ISDKCacheManager& cache, const QString& key, const SDKServiceCallEvent& event) {
    const auto* created = dynamic_cast<const SDKProfileCreateServiceEvent*>(&event);
    const auto* deleted = dynamic_cast<const SDKProfileDeleteServiceEvent*>(&event);
    const Value entry = entryWithList(cache, key, ProfileDataKey::PROFILES);
    const Value profiles = entry[ProfileDataKey::PROFILES];
    const auto hasId = [](int id) {
        return [id](const Value& each) { return each[ProfileProperty::ID].toInt() == id; };
    };

    if (created && !created->profile()->isGuest()) {
        const ISDKProfile& child = *created->profile();
        const Value record = Value::record({{ProfileProperty::ID, child.profileId()},
                                            {ProfileProperty::ACCESS_TOKEN, created->profileToken()->token()},
                                            {ProfileProperty::NAME, child.name()},
                                            {ProfileProperty::BIRTHDAY, platformDateText(child.birthdayDate())},
                                            {ProfileProperty::CREATED_AT, platformDateText(child.createdAtDate())}});
        replaceOrAppend(profiles, record, hasId(child.profileId()));
        cache.set(key, entry);
    } else if (deleted && profiles.removeIf(hasId(deleted->profileId())) > 0) {
        cache.set(key, entry);
    }
}

}  // namespace

void SDKPlatformProfileService::authenticate(int profileId) {
    callBusy(ProfileAction::AUTHENTICATE, {accountToken(), profileId});
}

void SDKPlatformProfileService::create(const QString& name, const std::optional<QDateTime>& birthday) {
    callBusy(ProfileAction::CREATE, {accountToken(), name, birthday});
}

void SDKPlatformProfileService::edit(int profileId, const QString& name, const std::optional<QDateTime>& birthday) {
    callBusy(ProfileAction::EDIT, {accountToken(), profileId, name, birthday});
}

void SDKPlatformProfileService::get(const QString& profileId) {
    callBusy(ProfileAction::GET, {accountToken(), profileId});
}

void SDKPlatformProfileService::getAll() {
    callBusy(ProfileAction::GET_ALL, {accountToken()});
}

void SDKPlatformProfileService::deleteProfile(int profileId) {
    callBusy(ProfileAction::DELETE_PROFILE, {accountToken(), profileId});
}

void SDKPlatformProfileService::getLastLoggedProfile() {
    callBusy(ProfileAction::GET_LAST_LOGGED_PROFILE, {});
}

QString SDKPlatformProfileService::route(const SDKServiceDefinition& definition, const ServiceValues&) {
    if (definition == ProfileAction::GET_LAST_LOGGED_PROFILE)
        return SDKDataServiceType::SOL;
    return session()->isWebMode() ? onlineType() : SDKDataServiceType::DYNAMIC;
}

void SDKPlatformProfileService::dispatchSdkResultEvent(const SDKServiceCallEvent& event) {
    if (isCacheable() && !session()->accountToken()->isGuest())
        keepListInStep(*cacheManager(), generateCacheKey(ProfileAction::GET_ALL, {accountToken()}), event);
    if (const auto* signIn = dynamic_cast<const ISDKProfileTokenServiceEvent*>(&event)) {
        stampLastLogin(signIn->profileToken()->token());
        session()->setProfileToken(signIn->profileToken());
        cacheManager()->set(generateCacheKey(ProfileAction::GET_LAST_LOGGED_PROFILE, {}), signIn->profileId());
    }
    FamilyService::dispatchSdkResultEvent(event);
}

Ref<ISDKServiceEventFactory> SDKPlatformProfileService::createServiceEventFactory() {
    return make<SDKPlatformProfileEventFactory>();
}

void SDKPlatformProfileService::stampLastLogin(const QString& profileToken) {
    const Value entry = cacheManager()->get(generateCacheKey(ProfileAction::GET_ALL, {accountToken()}));
    const Value profile = findItem(entry[ProfileDataKey::PROFILES], [&](const Value& each) {
        return each[ProfileProperty::ACCESS_TOKEN] == profileToken;
    });
    if (!profile.isRecord())
        return;
    profile.set(ProfileProperty::LAST_LOGIN, platformDateText(Clock::date()));
    // Storing the last child's id writes nothing when the same child signs in again.
    cacheManager()->flush();
}

}  // namespace tidewheel::platform::sdk
