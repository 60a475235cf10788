/*
 * Adapts the profile form to creating a child, and runs the phone's sheet for choosing one. The
 * creation form depends on where it was opened from: setOrigin() has to come before init(), which
 * reads the flag to set the title and the leave button. The sheet listens on the shared dispatcher
 * between init() and destroy().
 */
#include "family/moxui/parent/signin/ProfileScreens.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

// Both init() and destroy() walk this list, so a type added here is registered and removed alike.
constexpr std::array SHEET_CLOSING_EVENTS{ProfileEvent::PROFILE_SWITCH, UiNavigationEvent::SHOW_POPUP};

}  // namespace

ProfileCreationForm::ProfileCreationForm() : ProfileForm("btnCancel", "cancel") {
    if (!onPhone())
        setWidth(744);
}

void ProfileCreationForm::setOrigin(const QString& origin) {
    // Any other origin resets the flag, so an earlier registration does not linger.
    _isFirstProfile = origin == ScreenData::FROM_REGISTER_SCREEN;
}

void ProfileCreationForm::init() {
    ProfileForm::init();
    // Takes the first avatar as the initial choice, so the list must not be empty.
    chooseAvatar(getAvatarModel()->avatarList().front());
    showLeaveButton(!_isFirstProfile);
    if (_isFirstProfile)
        setTitle(parentText("profile_screen_title"));
}

void ProfileCreationForm::save() {
    // Only the first profile is tracked; saving itself is the same for both origins.
    if (_isFirstProfile)
        moxcommon::trackEvent(moxcommon::TrackingConst::PROFILE_SCREEN_TOUCH_DONE);
    ProfileForm::save();
}

ProfileSelectionScreenPhone::ProfileSelectionScreenPhone() {
    setMessagePopupHeight(400);
    setStyleName("profileSelectionScreen");
    setContent(ui::stack({ui::use(_profiles).name("profilesGroup").centerX().top(56)}));
}

void ProfileSelectionScreenPhone::init() {
    ParentPopupPhone::init();
    for (const char* type : SHEET_CLOSING_EVENTS)
        MoxCommonContext::dispatcher()->addEventListener(type, this, &ProfileSelectionScreenPhone::dismiss);
    _profiles->setProfilesChanged(true);
}

void ProfileSelectionScreenPhone::destroy() {
    ParentPopupPhone::destroy();
    for (const char* type : SHEET_CLOSING_EVENTS)
        MoxCommonContext::dispatcher()->removeEventListener(type, this, &ProfileSelectionScreenPhone::dismiss);
}

}  // namespace tidewheel::moxui
