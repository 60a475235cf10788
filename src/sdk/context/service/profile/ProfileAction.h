#pragma once

// The operations on the children's profiles. "access_token" is always the parent's.

#include "sdk/utils/service/SDKServiceDefinition.h"

namespace tidewheel::platform::sdk {

struct ProfileAction {
    static inline const SDKServiceDefinition AUTHENTICATE{"profile.authenticate", {"access_token", "profile_id"}};
    static inline const SDKServiceDefinition CREATE{
        "profile.create", {"access_token", "name", "birthday"}, Connection::Required};
    static inline const SDKServiceDefinition EDIT{
        "profile.edit", {"access_token", "profile_id", "name", "birthday"}, Connection::Required};
    static inline const SDKServiceDefinition GET{"profile.get", {"access_token", "profile_id"}};
    static inline const SDKServiceDefinition GET_ALL{"profile.getAll", {"access_token"}};
    static inline const SDKServiceDefinition DELETE_PROFILE{
        "profile.delete", {"access_token", "profile_id"}, Connection::Required};
    // Names an entry of the store; the gateway never hears of it.
    static inline const SDKServiceDefinition GET_LAST_LOGGED_PROFILE{"profile.getLastLoggedProfile", {}};
};

// The fields of the family's requests and answers.
struct ProfileDataKey {
    static constexpr auto PROFILE = "profile";
    static constexpr auto PROFILES = "profiles";
    static constexpr auto PROFILE_ID = "profile_id";
};

}  // namespace tidewheel::platform::sdk
