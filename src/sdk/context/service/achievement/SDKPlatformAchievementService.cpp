/*
 * Picks where an achievement call is answered, wraps the answer in its event, and keeps the
 * child's stored list in step with saves. Outside web mode a save goes to the store service, which
 * queues the request and answers with a provisional record. The result dispatch then merges that
 * record into the stored list before the base class passes the event on. Saves and stored records
 * are matched by the hash of the nested element achievement, since a provisional record has no
 * real ids.
 */
#include "sdk/context/service/achievement/SDKPlatformAchievementService.h"

#include "core/core/Clock.h"
#include "sdk/context/service/LocalSaves.h"

namespace tidewheel::platform::sdk {

namespace {

using Key = AchievementDataKey;

class SDKPlatformAchievementEventFactory : public ISDKServiceEventFactory {
public:
    // The definition decides the type, not the shape of the answer: GET and GET_DEFINITION both
    // deliver a list under the same key but with different records. Whatever is neither GET nor
    // SAVE is read as definitions.
    Completion create(const BaseSDKDataServiceEvent& dataEvent) override {
        const Value& answer = dataEvent.result();
        if (dataEvent.serviceDefinition() == AchievementAction::GET)
            return std::make_unique<SDKAchievementGetServiceEvent>(
                SDKAchievementGetServiceEvent::ACHIEVEMENT_GET_COMPLETED,
                makeEach<SDKProfileAchievement>(answer[Key::ACHIEVEMENTS]));
        if (dataEvent.serviceDefinition() == AchievementAction::SAVE)
            return std::make_unique<SDKAchievementSaveServiceEvent>(
                SDKAchievementSaveServiceEvent::ACHIEVEMENT_SAVE_COMPLETED,
                make<SDKProfileAchievement>(answer[Key::PROFILE_ACHIEVEMENT]));
        return std::make_unique<SDKAchievementGetDefinitionServiceEvent>(
            SDKAchievementGetDefinitionServiceEvent::ACHIEVEMENT_GET_DEFINITION_COMPLETED,
            _definitions->createAll(answer[Key::ACHIEVEMENTS]));
    }

private:
    // Kept across answers, so a definition whose id was seen before is found again instead of
    // being made twice.
    Ref<ISDKAchievementFactory> _definitions = make<SDKAchievementFactory>();
};

// Shapes a queued save like an entry of the GET list, so that one view class reads both. A save of
// hash "h1" with progress 40 becomes a record with progress 40, both ids -1, and "h1" nested under
// the element achievement.
Value unsentAchievement(const Value& request) {
    using Field = ProfileAchievementProperty;
    constexpr auto HASH = ElementAchievementProperty::HASH;
    return Value::record({{Field::PROFILE_ID, -1},
                          {Field::COMPLETED_AT, platformDateText(Clock::date())},
                          {Field::ACHIEVEMENT_ID, -1},
                          {Field::PROGRESS, request[Field::PROGRESS]},
                          {Field::ELEMENT_ACHIEVEMENT, Value::record({{HASH, request[HASH]}})}});
}

}  // namespace

SDKCacheManagerParserResult SDKPlatformAchievementSharedObjectDataService::read(const SDKServiceDefinition& definition,
                                                                                const Value& request) {
    if (definition == AchievementAction::SAVE) {
        // Only the queue is written here; the stored list follows in dispatchSdkResultEvent.
        enqueue(*cacheManager(), *session(), definition, request);
        return SDKCacheManagerParserResult::answer(
            Value::record({{Key::PROFILE_ACHIEVEMENT, unsentAchievement(request)}}));
    }
    const Value entry = cacheManager()->get(cacheManager()->generateCacheKey(definition, request));
    // A child with nothing stored yet gets an empty list as a normal answer, not a failure. An
    // absent entry of another definition takes the miss that missOf gives.
    if (definition == AchievementAction::GET && entry.isAbsent())
        return SDKCacheManagerParserResult::answer(Value::record({{Key::ACHIEVEMENTS, Value::list()}}));
    return answerWithEntry(entry, missOf(definition));
}

QString SDKPlatformAchievementService::route(const SDKServiceDefinition& definition, const ServiceValues& values) {
    // Web mode is tested first, so there even definitions and saves go online.
    if (session()->isWebMode())
        return onlineType();
    if (definition == AchievementAction::GET_DEFINITION)
        return SDKDataServiceType::XML;
    // The profile token is looked at only for GET, because SAVE ends the test early. A guest's
    // list is read from the store alone.
    if (definition == AchievementAction::SAVE || session()->profileToken()->isGuest())
        return SDKDataServiceType::SOL;
    return FamilyService::route(definition, values);
}

void SDKPlatformAchievementService::dispatchSdkResultEvent(const SDKServiceCallEvent& event) {
    const auto* saved = dynamic_cast<const SDKAchievementSaveServiceEvent*>(&event);
    // Done before the base call, so that a listener who reads the store on this event already
    // finds the save. For the other events the cast gives null and they just pass through.
    if (saved && isCacheable())
        addToStoredList(*saved->profileAchievement());
    FamilyService::dispatchSdkResultEvent(event);
}

bool SDKPlatformAchievementService::cacheResult(const BaseSDKDataServiceEvent& dataEvent) {
    // A save's answer is a single record and must not be cached as if it were the list.
    if (dataEvent.serviceDefinition() == AchievementAction::SAVE || !FamilyService::cacheResult(dataEvent))
        return false;
    // The gateway's list may lack saves that are still queued, so they are added again, matched by
    // hash.
    if (dataEvent.serviceDefinition() == AchievementAction::GET)
        addLocalSaves(dataEvent, *cacheManager(), Key::ACHIEVEMENTS, &SDKProfileAchievement::hashOf);
    return true;
}

Ref<ISDKServiceEventFactory> SDKPlatformAchievementService::createServiceEventFactory() {
    return make<SDKPlatformAchievementEventFactory>();
}

void SDKPlatformAchievementService::addToStoredList(const ISDKProfileAchievement& achievement) {
    // Must be built from the same action and values as in get(), or a later read would miss the
    // entry.
    const QString key = generateCacheKey(AchievementAction::GET, {profileToken()});
    const Value list = entryWithList(*cacheManager(), key, Key::ACHIEVEMENTS)[Key::ACHIEVEMENTS];
    // Saving "h1" with 40 and then with 100 leaves one entry, at 100; a new hash is appended.
    replaceOrAppend(list, achievement.serialize(),
                    [&](const Value& each) { return SDKProfileAchievement::hashOf(each) == achievement.hash(); });
    cacheManager()->set(key, Value::record({{Key::ACHIEVEMENTS, list}}));
}

}  // namespace tidewheel::platform::sdk
