/*
 * Lets a guest play without an account by writing ready-made answers into the platform client's
 * cache, under the keys of the matching service actions. The credential command stores a guest
 * account and its profile and returns the guest token. The profile command stores the profile data
 * for the session's current account, then makes the guest the active profile in the session and
 * the profile model. Existing entries are kept, so both commands can be run again.
 */
#include "family/moxui/command/service/GuestCommands.h"

#include "core/core/Clock.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/service/account/AccountAction.h"
#include "sdk/context/service/achievement/SDKPlatformAchievementService.h"
#include "sdk/context/service/profile/ProfileAction.h"
#include "sdk/context/service/progression/ProgressionAction.h"

namespace tidewheel::moxui {

using namespace platform::sdk;

namespace {

// Writes only where the key is absent, so progress or tokens from an earlier run are not reset.
void seed(ISDKCacheManager& cache, const QString& key, const Value& answer) {
    if (!cache.has(key))
        cache.set(key, answer);
}

}  // namespace

void MoxGuestAccountCredentialUtils::createAccount(ISDKCacheManager& cache) {
    const QString lastLoggedKey = cache.generateCacheKey(AccountAction::GET_LAST_LOGGED_ACCOUNT);
    // Any last-logged account, guest or real, stops the method, so a guest never displaces
    // somebody who has signed in.
    if (cache.has(lastLoggedKey))
        return;
    const auto token = make<SDKGuestAccountToken>();
    const Value answer = token->serialize();
    // The token's fields appear at the top level and again under ACCOUNT_FIELD, so the one record
    // can be read both as a token and as an account.
    answer.set(ACCOUNT_FIELD, token->serialize());
    const QString applicationKey = MoxCommonContext::sdkContext()->session()->applicationKey();
    cache.set(cache.generateCacheKey(AccountAction::REGISTER, applicationKey, token->token()), answer);
    // Written last because this key is the guard above: once it exists, the register entry is
    // there too.
    cache.set(lastLoggedKey, answer);
}

void MoxGuestAccountCredentialUtils::createAccountProfiles(ISDKCacheManager& cache,
                                                           const ISDKAccountToken& accountToken) {
    const auto profileToken = make<SDKGuestProfileToken>();
    const QString key = cache.generateCacheKey(ProfileAction::GET_ALL, accountToken.token());
    // A missing list and an empty one both have size 0 and are filled. seed would not do here,
    // because it leaves an empty list in place.
    if (cache.get(key)[ProfileDataKey::PROFILES].size() == 0) {
        const Value guest = MoxGuestProfileCredentialUtils::createGuestProfileData(*profileToken);
        cache.set(key, Value::record({{ProfileDataKey::PROFILES, Value::list({guest})}}));
    }
    // Outside the condition, so the entries below are completed even when the profile list was
    // already there.
    MoxGuestProfileCredentialUtils::createGuestLocalProfileData(cache, accountToken, *profileToken);
}

// The access token must be the one stored under AUTHENTICATE, which is why the caller passes the
// same profileToken to both methods.
Value MoxGuestProfileCredentialUtils::createGuestProfileData(const ISDKProfileToken& profileToken) {
    return Value::record({{ProfileProperty::ID, DEFAULT_PROFILE_ID},
                          {ProfileProperty::NAME, "Guest"},
                          {ProfileProperty::CREATED_AT, platformDateText(Clock::date())},
                          {ProfileProperty::ACCESS_TOKEN, profileToken.token()}});
}

void MoxGuestProfileCredentialUtils::createGuestLocalProfileData(ISDKCacheManager& cache,
                                                                 const ISDKAccountToken& accountToken,
                                                                 const ISDKProfileToken& profileToken) {
    const QString account = accountToken.token();
    const Value request = Value::record({{ProfileDataKey::PROFILE_ID, DEFAULT_PROFILE_ID}, {"account_token", account}});
    // Key arguments must match the service's own in number and order, or the entry is never found.
    // Authentication and progressions are keyed by account and profile id, achievements by the
    // profile token.
    seed(cache, cache.generateCacheKey(ProfileAction::AUTHENTICATE, account, DEFAULT_PROFILE_ID),
         Value::record(
             {{ProfileProperty::ACCESS_TOKEN, profileToken.token()}, {ISDKCacheManager::REQUEST_PARAMS, request}}));
    seed(cache, cache.generateCacheKey(AchievementAction::GET, profileToken.token()),
         Value::record({{"achievements", Value::list()}}));
    seed(cache, cache.generateCacheKey(ProgressionAction::GET_FOR_PROFILE, account, DEFAULT_PROFILE_ID, nullptr),
         Value::record({{"progressions", Value::list()}}));
}

void MoxGuestCredentialCmd::internalExecute() {
    const auto cache = getSDKContext()->cacheManager();
    // createAccount makes a token of its own, so the account and profile keys agree only if every
    // guest account token gives the same text.
    const auto token = make<SDKGuestAccountToken>();
    MoxGuestAccountCredentialUtils::createAccount(*cache);
    MoxGuestAccountCredentialUtils::createAccountProfiles(*cache, *token);
    finished(Result{{true}, token});
}

void MoxGuestProfileAuthenticateCmd::internalExecute() {
    const auto session = getSDKContext()->session();
    const auto token = make<SDKGuestProfileToken>();
    const auto guest = make<SDKGuestProfile>();
    // The session must already hold an account token, as it is dereferenced here. That account
    // need not be a guest's.
    MoxGuestAccountCredentialUtils::createAccountProfiles(*getSDKContext()->cacheManager(), *session->accountToken());
    // The session may still hold the token of a deleted child, or of another account's.
    session->setProfileToken(token);

    const auto model = getProfileModel();
    // Real profiles are not replaced by the guest. An empty model gets the guest listed first, so
    // that the profile named in the next step is one it knows.
    if (model->profiles().empty())
        model->listProfilesReceived({guest});
    model->profileAuthenticated(guest->profileId(), token);
    finished(Result{{true}, guest, token});
}

}  // namespace tidewheel::moxui
