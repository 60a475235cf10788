/*
 * Turns a finished data call of the profile family into the typed completion for its action. The
 * action alone picks the branch; tokens, profiles and lists are built from the answer, while some
 * ids are taken from the request. Every profile and token passes through the definition factory,
 * which is where a missing record becomes the guest.
 */
#include "sdk/context/service/profile/SDKProfileEvents.h"

#include "sdk/context/service/profile/ProfileAction.h"

namespace tidewheel::platform::sdk {

Completion SDKPlatformProfileEventFactory::create(const BaseSDKDataServiceEvent& dataEvent) {
    const SDKServiceDefinition& action = dataEvent.serviceDefinition();
    const Value& answer = dataEvent.result();
    const Value record = answer[ProfileDataKey::PROFILE];
    // Taken from the request because the authenticate and delete events report the id that was
    // asked for, without looking for one in the answer.
    const int requestedId = dataEvent.requestParams()[ProfileDataKey::PROFILE_ID].toInt();
    const auto toProfile = [this](const Value& each) { return _factory->createProfile(each); };

    // The token is built from the whole answer, here and for a creation, whereas a profile is read
    // from its own field inside it.
    if (action == ProfileAction::AUTHENTICATE)
        return std::make_unique<SDKProfileAuthenticateServiceEvent>(
            SDKProfileAuthenticateServiceEvent::PROFILE_AUTHENTICATE_COMPLETED, _factory->createProfileToken(answer),
            requestedId);
    // If the answer holds no profile record, the default factory supplies the guest, and the
    // event's id is then 0 rather than -1.
    if (action == ProfileAction::CREATE)
        return std::make_unique<SDKProfileCreateServiceEvent>(SDKProfileCreateServiceEvent::PROFILE_CREATE_COMPLETED,
                                                              _factory->createProfileToken(answer), toProfile(record));
    if (action == ProfileAction::DELETE_PROFILE)
        return std::make_unique<SDKProfileDeleteServiceEvent>(SDKProfileDeleteServiceEvent::PROFILE_DELETE_COMPLETED,
                                                              requestedId);
    if (action == ProfileAction::EDIT)
        return std::make_unique<SDKProfileEditServiceEvent>(SDKProfileEditServiceEvent::PROFILE_EDIT_COMPLETED,
                                                            toProfile(record));
    if (action == ProfileAction::GET)
        return std::make_unique<SDKProfileGetServiceEvent>(SDKProfileGetServiceEvent::PROFILE_GET_COMPLETED,
                                                           toProfile(record));
    if (action == ProfileAction::GET_ALL)
        return std::make_unique<SDKProfileGetAllServiceEvent>(SDKProfileGetAllServiceEvent::PROFILE_GET_ALL_COMPLETED,
                                                              mapItems(answer[ProfileDataKey::PROFILES], toProfile));
    if (action == ProfileAction::GET_LAST_LOGGED_PROFILE)
        return std::make_unique<SDKProfileGetLastLoggedProfileServiceEvent>(
            SDKProfileGetLastLoggedProfileServiceEvent::PROFILE_GET_LAST_LOGGED_COMPLETED,
            answer[ProfileDataKey::PROFILE_ID].toInt());
    // An action that matches no branch yields no event.
    return nullptr;
}

}  // namespace tidewheel::platform::sdk
