// Which class serves each screen name, on a tablet and on a phone.

#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/center/ParentCenterScreens.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/popup/MessagePopups.h"
#include "family/moxui/parent/popup/PasswordPopups.h"
#include "family/moxui/parent/popup/UpdateVersionPopup.h"
#include "family/moxui/parent/signin/LoginScreen.h"
#include "family/moxui/parent/signin/ProfileScreens.h"
#include "family/moxui/parent/signin/RegisterScreen.h"
#include "family/moxui/parent/signin/SynchScreen.h"

namespace tidewheel::moxui {

namespace {

// Wraps the making of one class in a plain function, so that a table can hold its address. Nothing
// is made until the pointer is called, and each call makes a new object, so keeping one for reuse
// is up to the caller.
template <class Screen>
Ref<toolkit::Component> screen() {
    return make<Screen>();
}

// A null pointer in a column means that the device has no such screen.
struct Row {
    const char* name;
    ScreenFactory tablet;
    ScreenFactory phone;
};

constexpr Row SCREENS[] = {
    {ScreenName::PARENT_CENTER_SCREEN, screen<ParentCenterScreenTablet>, screen<ParentCenterScreenPhone>},
    {ScreenName::LOGIN_SCREEN, screen<LoginScreenTablet>, screen<LoginScreenPhone>},
    {ScreenName::REGISTER_SCREEN, screen<RegisterScreenTablet>, screen<RegisterScreenPhone>},
    {ScreenName::PROFILE_SCREEN, screen<ProfileCreationScreenTablet>, screen<ProfileCreationScreenPhone>},
    {ScreenName::SYNCH_SCREEN, screen<SynchScreenTablet>, screen<SynchScreenPhone>},
    {ScreenName::PROFILE_SELECTION_SCREEN_PHONE, nullptr, screen<ProfileSelectionScreenPhone>},
    {ScreenName::UPDATE_VERSION_POPUP, screen<UpdateVersionPopupTablet>, screen<UpdateVersionPopupPhone>},
    {ScreenName::ACCOUNT_VALIDATE_PASSWORD_POPUP, screen<AccountValidatePasswordPopupTablet>,
     screen<AccountValidatePasswordPopupPhone>},
    {ScreenName::CONFIRMATION_MESSAGE_POPUP, screen<ConfirmationMessagePopupTablet>,
     screen<ConfirmationMessagePopupPhone>},
    {ScreenName::MESSAGE_POPUP, screen<MessagePopupTablet>, screen<MessagePopupPhone>},
    {ScreenName::ACCOUNT_FORGET_PASSWORD_PHONE, nullptr, screen<AccountForgetPasswordPopupPhone>},
};

}  // namespace

// Finds the row by comparing texts and picks the column for the device. An unknown name and a null
// cell give the same answer: "profileSelectionScreenPhone" on a tablet finds its row and still
// returns null. UiNavigationManager calls the result for the two message pop-ups without testing
// it, so those rows need both columns filled.
ScreenFactory ScreenName::getPopupClass(const QString& name) {
    for (const Row& row : SCREENS) {
        if (name == row.name)
            return moxUi().isTablet() ? row.tablet : row.phone;
    }
    return nullptr;
}

}  // namespace tidewheel::moxui
