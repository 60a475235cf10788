/*
 * Names each operation with its request fields, and the keys used in requests and answers.
 */
#pragma once

// The operations on user-generated content: a child's saved work.

#include "sdk/utils/service/SDKServiceDefinition.h"

namespace tidewheel::platform::sdk {

struct UGCAction {
    // The order of the names is the order in which callers pass the values: for GET the token is
    // first, the categories second, the element third.
    static inline const SDKServiceDefinition GET{"ugc.get", {"access_token", "categories", "element_id"}};
    static inline const SDKServiceDefinition SAVE_STATE{
        "ugc.saveState", {"access_token", "uid", "hash", "category", "element_id", "definitions", "created_at"}};
    static inline const SDKServiceDefinition REMOVE_STATE{"ugc.removeState", {"access_token", "uid", "hash"}};
    static inline const SDKServiceDefinition SAVE_STATE_DEFINITION{
        "ugc.saveStateDefinition", {"access_token", "uid", "hash", "type", "data", "class_name"}};
    static inline const SDKServiceDefinition SYNC{"ugc.sync", {"access_token", "states"}};
};

// The fields of the family's requests and answers.
struct SDKUGCStateDataKey {
    // Must stay equal to the first name in the definitions above, since the stored list is found
    // by it.
    static constexpr auto ACCESS_TOKEN = "access_token";
    static constexpr auto STATES = "states";
    static constexpr auto STATE = "state";
    static constexpr auto DEFINITION = "state_definition";
};

}  // namespace tidewheel::platform::sdk
