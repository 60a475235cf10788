/*
 * Turns the answer to a service call into the typed completion event of its action. The records in
 * the answer go through the state and definition factories first, so objects already known by
 * their uid are updated before the event exists, and the event carries those objects.
 */
#include "sdk/context/service/ugc/SDKUGCEvents.h"

#include "sdk/context/service/ugc/UGCAction.h"

namespace tidewheel::platform::sdk {

SDKPlatformUGCEventFactory::SDKPlatformUGCEventFactory(Ref<ISDKUGCStateFactory> states,
                                                       Ref<ISDKUGCStateDefinitionFactory> definitions)
    : _states(std::move(states)), _definitions(std::move(definitions)) {
    // The definitions come first, because a state factory made here must share them; in the other
    // order it would be handed null. A state factory given without definitions keeps its own.
    if (!_definitions)
        _definitions = make<SDKUGCStateDefinitionFactory>();
    if (!_states)
        _states = make<SDKUGCStateFactory>(_definitions);
}

Completion SDKPlatformUGCEventFactory::create(const BaseSDKDataServiceEvent& dataEvent) {
    using Key = SDKUGCStateDataKey;
    const SDKServiceDefinition& action = dataEvent.serviceDefinition();
    const Value& answer = dataEvent.result();
    if (action == UGCAction::SAVE_STATE)
        return std::make_unique<SDKUGCSaveStateServiceEvent>(SDKUGCSaveStateServiceEvent::UGC_SAVE_STATE_COMPLETED,
                                                             _states->create(answer[Key::STATE]));
    if (action == UGCAction::REMOVE_STATE)
        return std::make_unique<SDKUGCRemoveStateServiceEvent>(
            SDKUGCRemoveStateServiceEvent::UGC_REMOVE_STATE_COMPLETED, _states->create(answer[Key::STATE]));
    if (action == UGCAction::SAVE_STATE_DEFINITION)
        return std::make_unique<SDKUGCSaveStateDefinitionServiceEvent>(
            SDKUGCSaveStateDefinitionServiceEvent::SAVE_STATE_DEFINITION_COMPLETED,
            _definitions->create(answer[Key::DEFINITION]));
    if (action == UGCAction::GET)
        return std::make_unique<SDKUGCGetStateServiceEvent>(SDKUGCGetStateServiceEvent::UGC_GET_STATE_COMPLETED,
                                                            _states->createAll(answer[Key::STATES]));
    // Carries a list of states as GET does, but in a type of its own, so that the two can be told
    // apart.
    if (action == UGCAction::SYNC)
        return std::make_unique<SDKUGCSyncServiceEvent>(SDKUGCSyncServiceEvent::UGC_SYNC_COMPLETED,
                                                        _states->createAll(answer[Key::STATES]));
    // An action outside this family gets no event.
    return nullptr;
}

}  // namespace tidewheel::platform::sdk
