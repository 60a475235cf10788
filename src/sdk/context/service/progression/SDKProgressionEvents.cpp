/*
 * Turns the finished answer of a progression request into the typed completion event for its
 * action. The create method deals with get, save and sync itself and hands any other action to
 * createForProfile, which deals with the requests about one child. Both take the records from the
 * answer under a key that depends on the action, and wrap them in objects before the event is
 * built.
 */
#include "sdk/context/service/progression/SDKProgressionEvents.h"

#include "sdk/context/service/progression/ProgressionAction.h"

namespace tidewheel::platform::sdk {

Completion SDKPlatformProgressionEventFactory::create(const BaseSDKDataServiceEvent& dataEvent) {
    const SDKServiceDefinition& action = dataEvent.serviceDefinition();
    const Value& answer = dataEvent.result();
    if (action == ProgressionAction::GET)
        return std::make_unique<SDKProgressionGetServiceEvent>(
            SDKProgressionGetServiceEvent::PROGRESSION_GET_COMPLETED,
            _factory->createAll(answer[ProgressionDataKey::PROGRESSIONS]));
    if (action == ProgressionAction::SAVE)
        return std::make_unique<SDKProgressionSaveServiceEvent>(
            SDKProgressionSaveServiceEvent::PROGRESSION_SAVE_COMPLETED,
            _factory->create(answer[ProgressionDataKey::PROGRESSION]));
    if (action == ProgressionAction::SYNC)
        return std::make_unique<SDKProgressionSyncServiceEvent>(
            SDKProgressionSyncServiceEvent::PROGRESSION_SYNC_COMPLETED,
            _factory->createAll(answer[ProgressionDataKey::PROGRESSIONS]));
    // Whatever is not get, save or sync ends up here, and an action that is unknown there too
    // gives null instead of an event.
    return createForProfile(dataEvent);
}

Completion SDKPlatformProgressionEventFactory::createForProfile(const BaseSDKDataServiceEvent& dataEvent) const {
    using RoundsEvent = SDKProgressionGetForProfileServiceEvent;
    using AgeGroupEvent = SDKProgressionGetCrossProgressionForProfileServiceEvent;
    using LevelsEvent = SDKProgressionGetElementProgressionForProfileServiceEvent;

    const SDKServiceDefinition& action = dataEvent.serviceDefinition();
    const Value& answer = dataEvent.result();
    const Value request = dataEvent.requestParams();
    // The child's id is taken from the request, not from the answer. When there are no request
    // parameters it becomes -1, and the event is still built with its records.
    const int profileId = request.isNothing() ? -1 : request[ProgressionProperty::PROFILE_ID].toInt();
    // Rounds of a named child go through createDetached, while those in create go through create
    // or createAll.
    const auto toRound = [this](const Value& record) { return _factory->createDetached(record); };
    // Each level is given the same id as the event that carries it, so it is -1 in both when the
    // request is absent.
    const auto toLevel = [=](const Value& record) { return make<SDKProfileElementProgression>(profileId, record); };

    if (action == ProgressionAction::GET_FOR_PROFILE)
        return std::make_unique<RoundsEvent>(RoundsEvent::PROGRESSION_GET_FOR_PROFILE_COMPLETED,
                                             mapItems(answer[ProgressionDataKey::PROGRESSIONS], toRound), profileId);
    if (action == ProgressionAction::GET_CROSS_PROGRESSION_FOR_PROFILE)
        return std::make_unique<AgeGroupEvent>(
            AgeGroupEvent::PROGRESSION_GET_CROSS_PROGRESSION_FOR_PROFILE_COMPLETED,
            makeEach<SDKCrossProgression>(answer[ProgressionDataKey::CROSS_PROFILE_PROGRESSIONS]), profileId);
    if (action == ProgressionAction::GET_ELEMENT_PROGRESSION_FOR_PROFILE)
        return std::make_unique<LevelsEvent>(LevelsEvent::PROGRESSION_GET_ELEMENT_PROGRESSION_FOR_PROFILE_COMPLETED,
                                             mapItems(answer[ProgressionDataKey::PROFILE_PROGRESSIONS], toLevel),
                                             profileId);
    // Neither method knows the action, so a caller has to allow for a null completion.
    return nullptr;
}

}  // namespace tidewheel::platform::sdk
