#pragma once

// What the application fetches in bulk so that profiles, progress and recommendations show without a connection.
// Each cacher is made with the session and the local cache; for a guest they fetch only what needs no account.

#include "sdk/context/manager/synch/SDKDataCacheManager.h"

namespace tidewheel::moxui {

// The requests that the cachers choose from, and their arguments.
class MoxUiSDKDataCacheManager : public platform::sdk::SDKDataCacheManager {
public:
    // These name requests within a run; not all are wire names.
    static constexpr auto PROGRESSION_GET_FOR_PROFILE = "progression.getForProfile";
    static constexpr auto PROFILE_CROSS_PROGRESSION = "progression.getCrossProgressionForProfile";
    static constexpr auto ACHIEVEMENT_GET = "achievement.get";
    static constexpr auto RECOMMENDED_GET_ELEMENT_PROFILE = "recommended.getElementProfile";
    static constexpr auto RECOMMENDED_PROFILE_ELEMENT_PROGRESSION = "progression.getElementProgressionForProfile";
    static constexpr auto RECOMMENDED_ELEMENT_SKILL = "element.skill";
    static constexpr auto RECOMMENDED_GET_APPLICATION_DEFAULT = "recommended.getApplicationDefault";
    static constexpr auto APPLICATION_GET = "application.get";
    static constexpr auto RECOMMENDED_GET_APPLICATION_PROFILE = "recommended.getApplicationProfile";

    using SDKDataCacheManager::SDKDataCacheManager;

protected:
    enum class ProfileList { FromGateway, FromStore };

    void fetchRequestParams(platform::sdk::ISDKDataCacheRequest& request,
                            const platform::sdk::ISDKDataCacheRequest* parent) override;

    bool isGuest() const { return session()->accountToken()->isGuest(); }
    void addOnce(const QString& id, const platform::sdk::SDKServiceDefinition& method,
                 const QString& dependencyId = {});
    void addPerProfile(const QString& id, const platform::sdk::SDKServiceDefinition& method,
                       const QString& dependencyId = {});
    void addProfileList(ProfileList source);
    // The profile list, then each child's progress and rewards.
    void addProfilesWithTheirPlay(ProfileList source);
    // Each child's recommended games, then the child's progress in them and their skills.
    void addRecommendedGames(const QString& dependencyId);
    void addDefaultRecommendations();

    // Both read this run's answer, not the store.
    Value getProfileRecommendedElementKeys(const QString& profileToken) const;
    Value getProfileRecommendedElementCache(const QString& profileToken) const;
    static Value getApplicationElementsIds();
};

// For every synchronisation: the children with their play and, once a year, their cross progress and recommendations.
class MoxUiSDKOfflineAppDataCacheManager : public MoxUiSDKDataCacheManager {
public:
    static constexpr auto LAST_SYNCHED_DATE_KEY_PREFIX = "last-synched-all-date";
    static constexpr qint64 DEFAULT_CACHE_EXPIRATION_TIME = 365LL * 24 * 60 * 60 * 1000;

    using MoxUiSDKDataCacheManager::MoxUiSDKDataCacheManager;

    // When the account's full set was last fetched without an error.
    std::optional<QDateTime> getDateOfLastSynch(const QString& accountToken) const;

protected:
    virtual ProfileList profileList() const { return ProfileList::FromGateway; }
    void registerRequests() override;
    void finishProcess() override;
    QDateTime setDateOfLastSynch(const QString& accountToken);
    bool isCacheServiceExpired(const QString& accountToken) const;

private:
    // The account whose full set this run fetches, if any: another may have signed in by its end.
    std::optional<QString> _synchAllDataFor;
};

// The same for the end of start-up, when the profile list has just been stored.
class MoxUiSDKOfflineAppStartupDataCacheManager : public MoxUiSDKOfflineAppDataCacheManager {
public:
    using MoxUiSDKOfflineAppDataCacheManager::MoxUiSDKOfflineAppDataCacheManager;

protected:
    ProfileList profileList() const override { return ProfileList::FromStore; }
};

// In place of those two when the family's hub application has opened this one.
class MoxUiSDKOfflineMotherAppDataCacheManager : public MoxUiSDKDataCacheManager {
public:
    using MoxUiSDKDataCacheManager::MoxUiSDKDataCacheManager;

protected:
    void registerRequests() override;
};

// The recommendations alone, for the children in the stored profile list.
class MoxUiSDKRecommendedDataCacheManager : public MoxUiSDKDataCacheManager {
public:
    using MoxUiSDKDataCacheManager::MoxUiSDKDataCacheManager;

protected:
    void registerRequests() override;
};

// The profile list alone.
class MoxUiSDKOfflineProfilesDataCacheManager : public MoxUiSDKDataCacheManager {
public:
    using MoxUiSDKDataCacheManager::MoxUiSDKDataCacheManager;

protected:
    void registerRequests() override;
};

}  // namespace tidewheel::moxui
