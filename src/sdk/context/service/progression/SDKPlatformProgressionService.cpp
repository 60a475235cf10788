/*
 * Turns method calls into progression requests, chooses a transport for each and keeps the store
 * in line with the answers. Calls pass their values in the order in which the operation lists its
 * fields, and route() decides by mode and operation where they go. Results are filtered by
 * cacheResult(), and a saved record is written to the child's list before listeners are told.
 */
#include "sdk/context/service/progression/SDKPlatformProgressionService.h"

#include "sdk/context/service/LocalSaves.h"

namespace tidewheel::platform::sdk {

void SDKPlatformProgressionService::get() {
    call(ProgressionAction::GET, {profileToken()});
}

// An absent list is sent as an explicit null, which keeps the third field in its place.
void SDKPlatformProgressionService::getForProfile(int profileId, const Value& elementIds) {
    call(ProgressionAction::GET_FOR_PROFILE, {accountToken(), profileId, elementIds.orElse(nullptr)});
}

void SDKPlatformProgressionService::getCrossProgressionForProfile(int profileId, const Value& elementIds) {
    call(ProgressionAction::GET_CROSS_PROGRESSION_FOR_PROFILE, {accountToken(), profileId, elementIds.orElse(nullptr)});
}

void SDKPlatformProgressionService::getElementProgressionForProfile(int profileId, const Value& elementKeys) {
    call(ProgressionAction::GET_ELEMENT_PROGRESSION_FOR_PROFILE,
         {accountToken(), profileId, elementKeys.orElse(nullptr)});
}

void SDKPlatformProgressionService::save(const QString& hash, const std::optional<QDateTime>& date, int timePlayed,
                                         bool succeeded, bool completed) {
    call(ProgressionAction::SAVE, {profileToken(), hash, platformDateText(date), timePlayed, succeeded, completed});
}

// Nothing is stored or sent at this point; the result counts only once it is given to
// saveStepProgression().
Ref<ISDKStepProgression>
SDKPlatformProgressionService::getStepProgression(Ref<ISDKElementProgressionDefinition> round) {
    return make<SDKStepProgression>(std::move(round));
}

// Sends the step as one attempt. Outside web mode, passing the same step twice counts two attempts
// in the store.
void SDKPlatformProgressionService::saveStepProgression(const ISDKStepProgression& step) {
    save(step.hash(), step.startDate(), step.timePlayed(), step.succeeded(), step.completed());
}

// The web-mode test comes first, so there even `get` and `save` go online. Otherwise those two
// stay on the store, and the rest take the dynamic transport.
QString SDKPlatformProgressionService::route(const SDKServiceDefinition& definition, const ServiceValues&) {
    if (session()->isWebMode())
        return onlineType();
    const bool isLocal = definition == ProgressionAction::GET || definition == ProgressionAction::SAVE;
    return isLocal ? SDKDataServiceType::SOL : SDKDataServiceType::DYNAMIC;
}

// The record goes into the store before the base class dispatches the event, so a listener that
// reads progress at once finds the new attempt. This is also the step that adds a round played for
// the first time to the list.
void SDKPlatformProgressionService::dispatchSdkResultEvent(const SDKServiceCallEvent& event) {
    const auto* saved = dynamic_cast<const SDKProgressionSaveServiceEvent*>(&event);
    if (saved && isCacheable()) {
        // serialize() supplies the record last given, not the shallow copy that the accessors
        // read.
        const ISDKProgression& progression = *saved->progression();
        StoredProgressions(*cacheManager(), accountToken(), profileToken())
            .put(progression.serialize(), progression.hash(), progression.elementProgressionDefinitionId());
    }
    BasePlatformService::dispatchSdkResultEvent(event);
}

bool SDKPlatformProgressionService::cacheResult(const BaseSDKDataServiceEvent& dataEvent) {
    const SDKServiceDefinition& action = dataEvent.serviceDefinition();
    // Saves are kept record by record in dispatchSdkResultEvent(), and comparisons are not cached.
    // For both, the base class is not even asked; if it is asked and declines, the local saves
    // below are skipped too.
    if (action == ProgressionAction::SAVE || action == ProgressionAction::GET_CROSS_PROGRESSION_FOR_PROFILE ||
        !BasePlatformService::cacheResult(dataEvent))
        return false;
    if (action == ProgressionAction::GET_FOR_PROFILE) {
        // The lambda gives the round id, by which a record in the list is identified.
        addLocalSaves(dataEvent, *cacheManager(), ProgressionDataKey::PROGRESSIONS, [](const Value& record) {
            return record[ProgressionProperty::ELEMENT_PROGRESSION_DEFINITION_ID].textOr();
        });
    }
    return true;
}

Ref<ISDKDataServiceFactory> SDKPlatformProgressionService::createDataServiceFactory() {
    return make<SDKPlatformProgressionDataServiceFactory>(session(), cacheManager(), _factory);
}

// Receives the same progression factory as the data services, so events and the store resolve
// rounds through one object.
Ref<ISDKServiceEventFactory> SDKPlatformProgressionService::createServiceEventFactory() {
    return make<SDKPlatformProgressionEventFactory>(_factory);
}

}  // namespace tidewheel::platform::sdk
