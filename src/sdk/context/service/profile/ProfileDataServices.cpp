#include "sdk/context/service/profile/ProfileDataServices.h"

namespace tidewheel::platform::sdk {

namespace {

using Result = SDKCacheManagerParserResult;

Result signIn(const ISDKCacheManager& cache, const Value& accountToken, const Value& profileId) {
    const Value profiles =
        cache.get(cache.generateCacheKey(ProfileAction::GET_ALL, accountToken))[ProfileDataKey::PROFILES];
    if (profiles.isNothing())
        return Result::miss(ProfileAction::AUTHENTICATE);

    const Value profile =
        findItem(profiles, [&](const Value& each) { return each[ProfileProperty::ID].looselyEquals(profileId); });
    if (profile.isAbsent())
        return Result::failure("profileId" + profileId.toText() + " not found! " + missOf(ProfileAction::AUTHENTICATE));

    // The completion takes its profile id from the request, which an answer of the store has to bring along.
    const Value request = Value::record({{ProfileDataKey::PROFILE_ID, profileId}, {"account_token", accountToken}});
    return Result::answer(Value::record({{ProfileProperty::ACCESS_TOKEN, profile[ProfileProperty::ACCESS_TOKEN]},
                                         {ISDKCacheManager::REQUEST_PARAMS, request}}));
}

Result lastLogged(const ISDKCacheManager& cache) {
    const Value profileId = cache.get(cache.generateCacheKey(ProfileAction::GET_LAST_LOGGED_PROFILE));
    if (profileId.isNull())
        return Result::miss(ProfileAction::GET_LAST_LOGGED_PROFILE);
    return Result::answer(Value::record({{ProfileDataKey::PROFILE_ID, profileId.orElse(-1)}}));
}

}  // namespace

Result SDKPlatformProfileCacheManagerParser::format(ISDKCacheManager& cache, const SDKServiceDefinition& definition,
                                                    const Value& request) {
    const Value token = request[RequestParameter::ACCESS_TOKEN];
    const Value profileId = request[ProfileDataKey::PROFILE_ID];
    if (definition == ProfileAction::GET_ALL)
        return answerWithEntry(cache.get(cache.generateCacheKey(definition, token)), SHARED_OBJECT_ERROR);
    if (definition == ProfileAction::GET)
        return answerWithEntry(cache.get(cache.generateCacheKey(definition, token, profileId.toInt())),
                               SHARED_OBJECT_ERROR);
    if (definition == ProfileAction::AUTHENTICATE)
        return signIn(cache, token, profileId);
    if (definition == ProfileAction::GET_LAST_LOGGED_PROFILE)
        return lastLogged(cache);
    return Result::miss(definition);
}

Result SDKPlatformProfileSharedObjectDataService::read(const SDKServiceDefinition& definition, const Value& request) {
    if (definition.requireConnection())
        throw Error(NOT_IMPLEMENTED);
    return StoreDataService::read(definition, request);
}

}  // namespace tidewheel::platform::sdk
