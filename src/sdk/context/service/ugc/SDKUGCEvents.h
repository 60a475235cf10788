/*
 * Defines one event type for each completed operation, and the factory that makes them from
 * answers. Two templates supply the typed access for events that carry one state or a list of
 * states; the definition event has its own. The events differ in C++ type as well as in their
 * text, and SDKPlatformUGCService tells them apart by casting.
 */
#pragma once

// The completion events of the user-content service.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/ugc/SDKUGCStateFactory.h"

namespace tidewheel::platform::sdk {

// Self is the final event class. It makes each base a separate type, so a cast to the save event
// fails on a remove event although both carry one state.
template <class Self>
class UGCStateEvent : public CompletionEvent<Self, Ref<ISDKUGCState>> {
public:
    using CompletionEvent<Self, Ref<ISDKUGCState>>::CompletionEvent;

    // Without this-> the name would not be looked up in the base, which depends on Self.
    const Ref<ISDKUGCState>& state() const { return this->payload(); }
};

template <class Self>
class UGCStateListEvent : public CompletionEvent<Self, RefList<ISDKUGCState>> {
public:
    using CompletionEvent<Self, RefList<ISDKUGCState>>::CompletionEvent;

    const RefList<ISDKUGCState>& states() const { return this->payload(); }
};

class SDKUGCGetStateServiceEvent : public UGCStateListEvent<SDKUGCGetStateServiceEvent> {
public:
    static constexpr auto UGC_GET_STATE_COMPLETED = "ugcGetStateCompleted";

    using UGCStateListEvent::UGCStateListEvent;
};

class SDKUGCSaveStateServiceEvent : public UGCStateEvent<SDKUGCSaveStateServiceEvent> {
public:
    static constexpr auto UGC_SAVE_STATE_COMPLETED = "ugcSaveStateCompleted";

    using UGCStateEvent::UGCStateEvent;
};

class SDKUGCRemoveStateServiceEvent : public UGCStateEvent<SDKUGCRemoveStateServiceEvent> {
public:
    static constexpr auto UGC_REMOVE_STATE_COMPLETED = "ugcRemoveStateCompleted";

    using UGCStateEvent::UGCStateEvent;
};

class SDKUGCSaveStateDefinitionServiceEvent
    : public CompletionEvent<SDKUGCSaveStateDefinitionServiceEvent, Ref<ISDKUGCStateDefinition>> {
public:
    // Has no "ugc" in front, unlike the other event texts.
    static constexpr auto SAVE_STATE_DEFINITION_COMPLETED = "saveStateDefinitionCompleted";

    using CompletionEvent::CompletionEvent;

    const Ref<ISDKUGCStateDefinition>& definition() const { return payload(); }
};

class SDKUGCSyncServiceEvent : public UGCStateListEvent<SDKUGCSyncServiceEvent> {
public:
    static constexpr auto UGC_SYNC_COMPLETED = "ugcSyncCompleted";

    using UGCStateListEvent::UGCStateListEvent;
};

class SDKPlatformUGCEventFactory : public ISDKServiceEventFactory {
public:
    // Either may be null and is then made here. To update the objects that a service handed out,
    // pass that service's own factories.
    explicit SDKPlatformUGCEventFactory(Ref<ISDKUGCStateFactory> states = {},
                                        Ref<ISDKUGCStateDefinitionFactory> definitions = {});

    Completion create(const BaseSDKDataServiceEvent& dataEvent) override;

private:
    Ref<ISDKUGCStateFactory> _states;
    Ref<ISDKUGCStateDefinitionFactory> _definitions;
};

}  // namespace tidewheel::platform::sdk
