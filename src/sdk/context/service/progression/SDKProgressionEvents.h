/*
 * Each event joins a type string to a typed payload, and the factory at the end picks the event by
 * the action of the finished request. Events with a list share ProgressionListEvent, and those
 * about one child add its id through ProfileProgressionListEvent. The concrete classes inherit
 * their constructors, so the type constant is passed in when an event is made and is not filled in
 * by the class.
 */
#pragma once

// The completion events of the progression service.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/progression/SDKProgression.h"

namespace tidewheel::platform::sdk {

// Self is the concrete event class, passed down to CompletionEvent, and Record is the type of one
// entry in the list.
template <class Self, class Record>
class ProgressionListEvent : public CompletionEvent<Self, RefList<Record>> {
public:
    using CompletionEvent<Self, RefList<Record>>::CompletionEvent;

    // The this-> is needed because the base depends on the template parameters, so a bare
    // payload() would not be found.
    const RefList<Record>& progressions() const { return this->payload(); }
};

// The answer to a question about one child of the account.
template <class Self, class Record>
class ProfileProgressionListEvent : public ProgressionListEvent<Self, Record> {
public:
    // The id comes before the options and has no default, so an event about a child can't be built
    // without saying which child.
    ProfileProgressionListEvent(QString type, RefList<Record> progressions, int profileId, Event::Options options = {})
        : ProgressionListEvent<Self, Record>(std::move(type), std::move(progressions), options), _profileId(profileId) {
    }

    // -1 for an answer that was stored without its request.
    int profileId() const { return _profileId; }

private:
    int _profileId;
};

class SDKProgressionGetServiceEvent : public ProgressionListEvent<SDKProgressionGetServiceEvent, ISDKProgression> {
public:
    static constexpr auto PROGRESSION_GET_COMPLETED = "progressionGetCompleted";

    using ProgressionListEvent::ProgressionListEvent;
};

class SDKProgressionGetForProfileServiceEvent
    : public ProfileProgressionListEvent<SDKProgressionGetForProfileServiceEvent, ISDKProgression> {
public:
    static constexpr auto PROGRESSION_GET_FOR_PROFILE_COMPLETED = "progressionGetForProfileCompleted";

    using ProfileProgressionListEvent::ProfileProgressionListEvent;
};

class SDKProgressionGetCrossProgressionForProfileServiceEvent
    : public ProfileProgressionListEvent<SDKProgressionGetCrossProgressionForProfileServiceEvent,
                                         ISDKCrossProgression> {
public:
    static constexpr auto PROGRESSION_GET_CROSS_PROGRESSION_FOR_PROFILE_COMPLETED =
        "progressionGetCrossProgressionForProfileCompleted";

    using ProfileProgressionListEvent::ProfileProgressionListEvent;
};

class SDKProgressionGetElementProgressionForProfileServiceEvent
    : public ProfileProgressionListEvent<SDKProgressionGetElementProgressionForProfileServiceEvent,
                                         ISDKProfileElementProgression> {
public:
    static constexpr auto PROGRESSION_GET_ELEMENT_PROGRESSION_FOR_PROFILE_COMPLETED =
        "progressionGetElementProgressionForProfileCompleted";

    using ProfileProgressionListEvent::ProfileProgressionListEvent;
};

// A save is answered with one record, so the payload is a single reference and not a list.
class SDKProgressionSaveServiceEvent : public CompletionEvent<SDKProgressionSaveServiceEvent, Ref<ISDKProgression>> {
public:
    static constexpr auto PROGRESSION_SAVE_COMPLETED = "progressionSaveCompleted";

    using CompletionEvent::CompletionEvent;

    const Ref<ISDKProgression>& progression() const { return payload(); }
};

// Carries the same kind of list as SDKProgressionGetServiceEvent, but is a class of its own with
// its own type string, so a listener can tell a sync from a get.
class SDKProgressionSyncServiceEvent : public ProgressionListEvent<SDKProgressionSyncServiceEvent, ISDKProgression> {
public:
    static constexpr auto PROGRESSION_SYNC_COMPLETED = "progressionSyncCompleted";

    using ProgressionListEvent::ProgressionListEvent;
};

class SDKPlatformProgressionEventFactory : public ISDKServiceEventFactory {
public:
    explicit SDKPlatformProgressionEventFactory(Ref<ISDKProgressionFactory> factory = make<SDKProgressionFactory>())
        : _factory(std::move(factory)) {}

    Completion create(const BaseSDKDataServiceEvent& dataEvent) override;

private:
    Completion createForProfile(const BaseSDKDataServiceEvent& dataEvent) const;

    // Builds the ISDKProgression objects; the cross-progression and element records are made
    // directly in createForProfile and don't pass through it.
    Ref<ISDKProgressionFactory> _factory;
};

}  // namespace tidewheel::platform::sdk
