/*
 * Gives each profile operation its own completion class and declares the factory that builds them
 * from data answers. An event wraps one payload, be it a token, a profile, a list or an id, and
 * offers it under a readable name. The two sign-in events share a base, so code that only needs
 * the token and the id can treat them alike.
 */
#pragma once

// The completion events of the profile service.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/profile/SDKProfile.h"

namespace tidewheel::platform::sdk {

// The base of the completions that sign a child in: their token becomes the session's.
class ISDKProfileTokenServiceEvent : public CompletionEvent<ISDKProfileTokenServiceEvent, Ref<ISDKProfileToken>> {
public:
    // The token is the payload, and the id travels beside it as a separate member.
    ISDKProfileTokenServiceEvent(QString type, Ref<ISDKProfileToken> profileToken, int profileId, Options options = {})
        : CompletionEvent(std::move(type), std::move(profileToken), options), _profileId(profileId) {}

    const Ref<ISDKProfileToken>& profileToken() const { return payload(); }
    int profileId() const { return _profileId; }

private:
    // The requested id after an authentication, the returned profile's id after a creation.
    int _profileId;
};

class SDKProfileAuthenticateServiceEvent
    : public EventKind<SDKProfileAuthenticateServiceEvent, ISDKProfileTokenServiceEvent> {
public:
    static constexpr auto PROFILE_AUTHENTICATE_COMPLETED = "profileAuthenticateCompleted";

    using EventKind::EventKind;
};

// Carries the new profile as well as the token, so a listener can show the child without asking
// for the record again.
class SDKProfileCreateServiceEvent : public EventKind<SDKProfileCreateServiceEvent, ISDKProfileTokenServiceEvent> {
public:
    static constexpr auto PROFILE_CREATE_COMPLETED = "profileCreateCompleted";

    // Without a profile, `profileId` is -1.
    SDKProfileCreateServiceEvent(QString type, Ref<ISDKProfileToken> profileToken, const Ref<ISDKProfile>& profile,
                                 Options options = {})
        : EventKind(std::move(type), std::move(profileToken), profile ? profile->profileId() : -1, options),
          _profile(profile) {}

    const Ref<ISDKProfile>& profile() const { return _profile; }

private:
    // May be null, which is why the constructor tests the profile before it reads the id.
    Ref<ISDKProfile> _profile;
};

// The profile is built from the record in the answer, not from the values that were sent.
class SDKProfileEditServiceEvent : public CompletionEvent<SDKProfileEditServiceEvent, Ref<ISDKProfile>> {
public:
    static constexpr auto PROFILE_EDIT_COMPLETED = "profileEditCompleted";

    using CompletionEvent::CompletionEvent;

    const Ref<ISDKProfile>& profile() const { return payload(); }
};

// With the default factory an answer without a record arrives as the guest, so test isGuest()
// rather than looking for null.
class SDKProfileGetServiceEvent : public CompletionEvent<SDKProfileGetServiceEvent, Ref<ISDKProfile>> {
public:
    static constexpr auto PROFILE_GET_COMPLETED = "profileGetCompleted";

    using CompletionEvent::CompletionEvent;

    const Ref<ISDKProfile>& profile() const { return payload(); }
};

// Each item is mapped in the same way as a single profile, so one that carries the guest marker
// becomes a guest object in the list.
class SDKProfileGetAllServiceEvent : public CompletionEvent<SDKProfileGetAllServiceEvent, RefList<ISDKProfile>> {
public:
    static constexpr auto PROFILE_GET_ALL_COMPLETED = "profileGetAllCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKProfile>& profiles() const { return payload(); }
};

// The id is the one named in the request; nothing is read from the answer.
class SDKProfileDeleteServiceEvent : public CompletionEvent<SDKProfileDeleteServiceEvent, int> {
public:
    static constexpr auto PROFILE_DELETE_COMPLETED = "profileDeleteCompleted";

    using CompletionEvent::CompletionEvent;

    int profileId() const { return payload(); }
};

// Here the id comes from the answer, since the request names no child.
class SDKProfileGetLastLoggedProfileServiceEvent
    : public CompletionEvent<SDKProfileGetLastLoggedProfileServiceEvent, int> {
public:
    static constexpr auto PROFILE_GET_LAST_LOGGED_COMPLETED = "profileGetLastLoggedCompleted";

    using CompletionEvent::CompletionEvent;

    // -1 when no child has signed in.
    int profileId() const { return payload(); }
};

// The definition factory can be replaced to change which profile and token objects the events
// carry; the mapping from action to event stays as it is.
class SDKPlatformProfileEventFactory : public ISDKServiceEventFactory {
public:
    explicit SDKPlatformProfileEventFactory(
        Ref<ISDKProfileDefinitionFactory> factory = make<SDKPlatformProfileDefinitionFactory>())
        : _factory(std::move(factory)) {}

    Completion create(const BaseSDKDataServiceEvent& dataEvent) override;

private:
    Ref<ISDKProfileDefinitionFactory> _factory;
};

}  // namespace tidewheel::platform::sdk
