#pragma once

// The names by which the screens of the parents' area are opened, and what one screen tells the next.

#include "core/core/Object.h"

#include <QString>

namespace tidewheel::toolkit {
class Component;
}

namespace tidewheel::moxui {

using ScreenFactory = Ref<toolkit::Component> (*)();

struct ScreenName {
    static constexpr auto PARENT_CENTER_SCREEN = "parentCenterScreen";
    static constexpr auto LOGIN_SCREEN = "loginScreen";
    static constexpr auto PROFILE_SCREEN = "profileScreen";
    static constexpr auto REGISTER_SCREEN = "registerScreen";
    static constexpr auto SYNCH_SCREEN = "synchScreen";
    static constexpr auto UPDATE_VERSION_POPUP = "updateVersionPopup";
    static constexpr auto ACCOUNT_VALIDATE_PASSWORD_POPUP = "accountValidatePasswordPopup";
    static constexpr auto CONFIRMATION_MESSAGE_POPUP = "confirmationMessagePopup";
    static constexpr auto MESSAGE_POPUP = "messagePopup";
    static constexpr auto PROFILE_SELECTION_SCREEN_PHONE = "profileSelectionScreenPhone";
    static constexpr auto ACCOUNT_FORGET_PASSWORD_PHONE = "accountForgetPasswordPhone";

    // Makes the screen of that name for this device; null when it has none. The table is in ScreenTable.cpp.
    static ScreenFactory getPopupClass(const QString& name);
};

// Where a screen was opened from: the data of a SHOW_POPUP.
struct ScreenData {
    static constexpr auto FROM_REGISTER_SCREEN = "fromRegisterScreen";
    static constexpr auto FROM_SYNCH_SCREEN = "fromSynchScreen";
    static constexpr auto FROM_PROFILE_SCREEN = "fromProfileScreen";
};

}  // namespace tidewheel::moxui
