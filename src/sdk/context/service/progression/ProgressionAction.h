/*
 * Names the progression operations, the fields that each request carries and the fields of the
 * answers. The service passes its values as a bare list, so the order of the field names here has
 * to match the order of the values there.
 */
#pragma once

// The operations on a child's progress.

#include "sdk/utils/service/SDKServiceDefinition.h"

namespace tidewheel::platform::sdk {

// The three "for profile" operations carry the parent's token, the others the child's.
struct ProgressionAction {
    static inline const SDKServiceDefinition GET{"progression.get", {"access_token"}};
    // `element_id` takes the whole list of ids despite its singular name, or null.
    static inline const SDKServiceDefinition GET_FOR_PROFILE{"progression.getForProfile",
                                                             {"access_token", "profile_id", "element_id"}};
    static inline const SDKServiceDefinition GET_CROSS_PROGRESSION_FOR_PROFILE{
        "progression.getCrossProgressionForProfile", {"access_token", "profile_id", "element_id"}};
    static inline const SDKServiceDefinition GET_ELEMENT_PROGRESSION_FOR_PROFILE{
        "progression.getElementProgressionForProfile", {"access_token", "profile_id", "element_key"}};
    // Matched by position: a time of 30 lands in `time_played` because both stand fourth.
    static inline const SDKServiceDefinition SAVE{
        "progression.save", {"access_token", "hash", "date", "time_played", "succeeded", "completed"}};
    static inline const SDKServiceDefinition SYNC{"progression.sync", {"access_token", "progressions"}};
};

// The fields of the family's answers.
struct ProgressionDataKey {
    // One record, the answer to a save; the plural below holds the list that the reads answer
    // with.
    static constexpr auto PROGRESSION = "progression";
    static constexpr auto PROGRESSIONS = "progressions";
    static constexpr auto PROFILE_PROGRESSIONS = "profile_progressions";
    static constexpr auto CROSS_PROFILE_PROGRESSIONS = "cross_profile_progressions";
};

}  // namespace tidewheel::platform::sdk
