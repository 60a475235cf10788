/*
 * Declares the achievement calls, the events that answer them and the data services they can run
 * through. A public method hands its action and a list of values to call; route names the data
 * service, and the event factory turns the answer into one of three completion events.
 * dispatchSdkResultEvent comes last and, for a cacheable save, also updates the stored list.
 */
#pragma once

// The rewards of the games and of the current child. Outside web mode the definitions come from the shipped file, and
// a save is applied to the store and queued, inside the call.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/achievement/SDKAchievement.h"

namespace tidewheel::platform::sdk {

// The names pair up by position with the values that the service's methods pass, so both orders
// must change together: save("h1", 40) fills hash with "h1" and progress with 40.
struct AchievementAction {
    // The token is the child's, and the store key is made from it, so the stored lists are kept
    // apart by token.
    static inline const SDKServiceDefinition GET{"achievement.get", {"access_token"}};
    static inline const SDKServiceDefinition GET_DEFINITION{"achievement.getDefinition", {"application_key"}};
    static inline const SDKServiceDefinition SAVE{"achievement.save", {"access_token", "hash", "progress"}};
};

// The fields of the family's answers.
struct AchievementDataKey {
    // Names the list in two answers, that of GET and that of GET_DEFINITION, and also in the
    // stored entry.
    static constexpr auto ACHIEVEMENTS = "achievements";
    static constexpr auto PROFILE_ACHIEVEMENT = "profile_achievement";
};

class SDKAchievementGetDefinitionServiceEvent
    : public CompletionEvent<SDKAchievementGetDefinitionServiceEvent, RefList<ISDKAchievement>> {
public:
    static constexpr auto ACHIEVEMENT_GET_DEFINITION_COMPLETED = "achievementGetDefinitionCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKAchievement>& achievements() const { return payload(); }
};

// Entries that come from the store can be provisional ones, with ids of -1.
class SDKAchievementGetServiceEvent
    : public CompletionEvent<SDKAchievementGetServiceEvent, RefList<ISDKProfileAchievement>> {
public:
    static constexpr auto ACHIEVEMENT_GET_COMPLETED = "achievementGetCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKProfileAchievement>& profileAchievements() const { return payload(); }
};

// Outside web mode this reports that the save was queued, not that the gateway has accepted it.
class SDKAchievementSaveServiceEvent
    : public CompletionEvent<SDKAchievementSaveServiceEvent, Ref<ISDKProfileAchievement>> {
public:
    static constexpr auto ACHIEVEMENT_SAVE_COMPLETED = "achievementSaveCompleted";

    using CompletionEvent::CompletionEvent;

    const Ref<ISDKProfileAchievement>& profileAchievement() const { return payload(); }
};

// Answers reads from stored entries, and a save by queueing it. It does not touch the stored list
// itself.
class SDKPlatformAchievementSharedObjectDataService : public BaseSharedObjectDataService {
public:
    using BaseSharedObjectDataService::BaseSharedObjectDataService;

protected:
    SDKCacheManagerParserResult read(const SDKServiceDefinition& definition, const Value& request) override;
};

using SDKPlatformAchievementAmfDataService = BaseAmfDataService;
using SDKPlatformAchievementJsonDataService = BaseJsonDataService;
using SDKPlatformAchievementXMLLocalDataService = OnlyFor<BaseXMLLocalDataService, AchievementAction::GET_DEFINITION>;
using SDKPlatformAchievementDynamicDataService = StoreFirstDataService<AchievementAction::SAVE>;
using SDKPlatformAchievementDataServiceFactory =
    DataServiceFactory<SDKPlatformAchievementSharedObjectDataService, SDKPlatformAchievementAmfDataService,
                       SDKPlatformAchievementJsonDataService, SDKPlatformAchievementXMLLocalDataService,
                       SDKPlatformAchievementDynamicDataService>;

class SDKPlatformAchievementService : public FamilyService<SDKPlatformAchievementDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    // Asked for by application, not by child, so no profile token is involved.
    void getDefinition() { call(AchievementAction::GET_DEFINITION, {applicationKey()}); }
    void get() { call(AchievementAction::GET, {profileToken()}); }
    // The default of 100 marks the achievement as obtained. The number is passed on as given, so
    // the caller keeps it within 0 to 100.
    void save(const QString& hash, int progress = 100) {
        call(AchievementAction::SAVE, {profileToken(), hash, progress});
    }

protected:
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    void dispatchSdkResultEvent(const SDKServiceCallEvent& event) override;
    // Returns false for a save, whose record reaches the store through addToStoredList instead.
    bool cacheResult(const BaseSDKDataServiceEvent& dataEvent) override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;

private:
    // Files the record under the profile token that is current at the time of the call, replacing
    // an entry with the same hash.
    void addToStoredList(const ISDKProfileAchievement& achievement);
};

using ISDKAchievementService = SDKPlatformAchievementService;

}  // namespace tidewheel::platform::sdk
