/*
 * Chooses which service calls a bulk fetch makes, and with what arguments. registerRequests() puts
 * the requests together through shared helpers, which tie a request to the one whose answer it
 * needs. fetchRequestParams() fills in the arguments from the session, the child and, for
 * recommendations, answers already received in the run. For the yearly full set, finishProcess()
 * records a date that a later registerRequests() reads to decide whether the set is due.
 */
#include "family/moxui/config/sdk/MoxUiSDKDataCacheManagers.h"

#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "core/core/Clock.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/model/SDKElementModel.h"
#include "sdk/context/service/achievement/SDKPlatformAchievementService.h"
#include "sdk/context/service/application/SDKPlatformApplicationService.h"
#include "sdk/context/service/element/SDKPlatformElementService.h"
#include "sdk/context/service/profile/ProfileAction.h"
#include "sdk/context/service/progression/ProgressionAction.h"
#include "sdk/context/service/recommended/SDKPlatformRecommendedService.h"

namespace tidewheel::moxui {

using namespace platform::sdk;

namespace {

// A token T1 gives last-synched-all-date-T1, so each account has its own date. SecretMask hides
// what follows this prefix, so a new prefix has to go into its pattern too.
QString lastSynchKey(const QString& accountToken) {
    return QString(MoxUiSDKOfflineAppDataCacheManager::LAST_SYNCHED_DATE_KEY_PREFIX) + '-' + accountToken;
}

}  // namespace

void MoxUiSDKDataCacheManager::fetchRequestParams(ISDKDataCacheRequest& request, const ISDKDataCacheRequest* parent) {
    const QString& id = request.id();
    const QString accountToken = session()->accountToken()->token();
    const QString applicationKey = session()->applicationKey();
    // The child is that of the request itself, or else of the recommendations that started it.
    const auto* child = dynamic_cast<const SDKProfileDataCacheRequest*>(&request);
    // The follow-ups to the recommended games are plain requests without a child, so they take it
    // from their parent. A null parent leaves child null.
    if (!child)
        child = dynamic_cast<const SDKProfileDataCacheRequest*>(parent);

    // The ids that need no child come first, so the later branches can rely on having one. The
    // last branch gives the child's token alone; it serves achievements, recommended games and an
    // id without a branch of its own.
    if (id == PROFILE_GET_ALL)
        request.setParams({accountToken});
    else if (id == APPLICATION_GET || id == RECOMMENDED_GET_APPLICATION_DEFAULT)
        request.setParams({applicationKey});
    else if (!child)
        return;
    else if (id == PROGRESSION_GET_FOR_PROFILE)
        request.setParams({accountToken, child->profileId(), nullptr});
    else if (id == PROFILE_CROSS_PROGRESSION)
        request.setParams({accountToken, child->profileId(), getApplicationElementsIds()});
    else if (id == RECOMMENDED_PROFILE_ELEMENT_PROGRESSION)
        request.setParams({accountToken, child->profileId(), getProfileRecommendedElementKeys(child->profileToken())});
    else if (id == RECOMMENDED_ELEMENT_SKILL)
        request.setParams({applicationKey, getProfileRecommendedElementKeys(child->profileToken())});
    else
        request.setParams({child->profileToken()});
}

void MoxUiSDKDataCacheManager::addOnce(const QString& id, const SDKServiceDefinition& method,
                                       const QString& dependencyId) {
    addRequest(make<SDKDataCacheRequest>(id, overRemoting(), method, dependencyId));
}

// The request type is what lets fetchRequestParams() find the child, so an id whose arguments name
// one belongs here, unless its parent carries the child.
void MoxUiSDKDataCacheManager::addPerProfile(const QString& id, const SDKServiceDefinition& method,
                                             const QString& dependencyId) {
    addRequest(make<SDKProfileDataCacheRequest>(id, overRemoting(), method, dependencyId));
}

// The id is the same for both sources, so requests that depend on the list need not know where it
// comes from.
void MoxUiSDKDataCacheManager::addProfileList(ProfileList source) {
    addRequest(make<SDKDataCacheRequest>(
        PROFILE_GET_ALL, source == ProfileList::FromStore ? fromStore() : overRemoting(), ProfileAction::GET_ALL));
}

void MoxUiSDKDataCacheManager::addProfilesWithTheirPlay(ProfileList source) {
    addProfileList(source);
    addPerProfile(PROGRESSION_GET_FOR_PROFILE, ProgressionAction::GET_FOR_PROFILE, PROFILE_GET_ALL);
    addPerProfile(ACHIEVEMENT_GET, AchievementAction::GET, PROFILE_GET_ALL);
}

// The two follow-ups wait for the games, since their arguments include the element keys in that
// answer.
void MoxUiSDKDataCacheManager::addRecommendedGames(const QString& dependencyId) {
    addPerProfile(RECOMMENDED_GET_ELEMENT_PROFILE, RecommendedAction::GET_ELEMENT_PROFILE, dependencyId);
    addOnce(RECOMMENDED_PROFILE_ELEMENT_PROGRESSION, ProgressionAction::GET_ELEMENT_PROGRESSION_FOR_PROFILE,
            RECOMMENDED_GET_ELEMENT_PROFILE);
    addOnce(RECOMMENDED_ELEMENT_SKILL, ElementAction::SKILL, RECOMMENDED_GET_ELEMENT_PROFILE);
}

void MoxUiSDKDataCacheManager::addDefaultRecommendations() {
    addOnce(RECOMMENDED_GET_APPLICATION_DEFAULT, RecommendedAction::GET_APPLICATION_DEFAULT);
}

Value MoxUiSDKDataCacheManager::getProfileRecommendedElementKeys(const QString& profileToken) const {
    const Value keys = Value::list();
    for (const Value& recommendation : getProfileRecommendedElementCache(profileToken).items())
        keys.append(recommendation["element_key"]);
    return keys;
}

// The child's token is also the sole argument that fetchRequestParams() gives this call; keep the
// two in step, or the key may no longer match.
Value MoxUiSDKDataCacheManager::getProfileRecommendedElementCache(const QString& profileToken) const {
    const QString key = ISDKCacheManager::generateCacheKey(RecommendedAction::GET_ELEMENT_PROFILE, profileToken);
    return getTemporaryCacheResultByKey(key)["recommendations"];
}

// Without a model the list is empty, not absent.
Value MoxUiSDKDataCacheManager::getApplicationElementsIds() {
    const Value ids = Value::list();
    if (const auto model = moxcommon::MoxCommonContext::sdkContext()->model()) {
        for (const auto& element : model->element()->elementProgressions())
            ids.append(element->id());
    }
    return ids;
}

void MoxUiSDKOfflineAppDataCacheManager::registerRequests() {
    // Cleared first, or a guest's or partial run would still carry the account of an earlier full
    // run, and finishProcess() would date it anew.
    _synchAllDataFor.reset();
    if (isGuest()) {
        addDefaultRecommendations();
        return;
    }
    addProfilesWithTheirPlay(profileList());
    if (const QString accountToken = session()->accountToken()->token(); isCacheServiceExpired(accountToken)) {
        _synchAllDataFor = accountToken;
        addPerProfile(PROFILE_CROSS_PROGRESSION, ProgressionAction::GET_CROSS_PROGRESSION_FOR_PROFILE, PROFILE_GET_ALL);
        addRecommendedGames(PROFILE_GET_ALL);
    }
}

// After an error no date is written, so the full set stays due for that account. A run without the
// full set leaves the old date alone.
void MoxUiSDKOfflineAppDataCacheManager::finishProcess() {
    if (_synchAllDataFor && !hasErrors())
        setDateOfLastSynch(*_synchAllDataFor);
}

std::optional<QDateTime> MoxUiSDKOfflineAppDataCacheManager::getDateOfLastSynch(const QString& accountToken) const {
    const Value stored = cacheManager()->get(lastSynchKey(accountToken));
    return stored.isDate() ? std::optional(stored.toDate()) : std::nullopt;
}

QDateTime MoxUiSDKOfflineAppDataCacheManager::setDateOfLastSynch(const QString& accountToken) {
    QDateTime now = Clock::date();
    cacheManager()->set(lastSynchKey(accountToken), now);
    return now;
}

bool MoxUiSDKOfflineAppDataCacheManager::isCacheServiceExpired(const QString& accountToken) const {
    const auto last = getDateOfLastSynch(accountToken);
    // The limit is 31,536,000,000 ms, too large for 32 bits. A set fetched 364 days ago is kept,
    // as is one of exactly 365 days; one of 366 is due.
    return !last || last->msecsTo(Clock::date()) > DEFAULT_CACHE_EXPIRATION_TIME;
}

void MoxUiSDKOfflineMotherAppDataCacheManager::registerRequests() {
    // Needs only the application key, so it is registered for guests too.
    addOnce(APPLICATION_GET, ApplicationAction::GET);
    if (isGuest()) {
        addDefaultRecommendations();
        return;
    }
    addProfilesWithTheirPlay(ProfileList::FromStore);
    addPerProfile(RECOMMENDED_GET_APPLICATION_PROFILE, RecommendedAction::GET_APPLICATION_PROFILE, PROFILE_GET_ALL);
}

// For an account the games wait for no other request, as this run does not fetch the profile list.
void MoxUiSDKRecommendedDataCacheManager::registerRequests() {
    if (isGuest())
        addDefaultRecommendations();
    else
        addRecommendedGames({});
}

void MoxUiSDKOfflineProfilesDataCacheManager::registerRequests() {
    if (!isGuest())
        addProfileList(ProfileList::FromGateway);
}

}  // namespace tidewheel::moxui
