/*
 * Keeps a button's caption and picture in step with the current child, and handles the press that
 * leads to another child or to registration. The shared template listens to the profile model and
 * sends each change to showChild() or showGuest(), which the tablet button extends with a date of
 * birth and a callout. Showing the control starts the following and destroy() ends it, after which
 * it can start again. Values meant for skin parts are also stored, so that they can be applied
 * whenever a skin is attached.
 */
#include "family/moxui/parent/overlay/ProfileChoosers.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "appbase/moxcommon/manager/TrackingConst.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/model/ProgressionModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/utils/DateUtils.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "family/moxui/skin/ProfileButtonSkins.h"

namespace tidewheel::moxui {

using namespace toolkit;

template <class Base>
void ProfileChooser<Base>::init() {
    // The flag is set and tested in one step, so repeated showings do not add the listener twice.
    if (std::exchange(_isFollowing, true))
        return;
    getProgressionModel()->calculateDetailedProgress();
    if (getAccountModel()->isGuest())
        showGuest();
    else if (const auto& child = getProfileModel()->currentProfile())
        showChild(*child);
    getProfileModel()->addEventListener(ProfileModel::CURRENT_PROFILE_CHANGE, this,
                                        &ProfileChooser::onCurrentProfileChange);
    onInit();
}

template <class Base>
void ProfileChooser<Base>::showed() {
    init();
    // init() does its work only while not yet following, so later showings need this call to
    // refresh the progress.
    getProgressionModel()->calculateDetailedProgress();
}

template <class Base>
void ProfileChooser<Base>::destroy() {
    if (std::exchange(_isFollowing, false))
        getProfileModel()->removeEventListeners(this);
}

template <class Base>
QString ProfileChooser<Base>::componentName() const {
    return MoxUi::PROFILE_CHOOSER;
}

template <class Base>
void ProfileChooser<Base>::onCurrentProfileChange() {
    // Being signed in is not enough: without a current child the button shows the guest too.
    const Ref<OlloProfile> child = getProfileModel()->currentProfile();
    if (child && !getAccountModel()->isGuest())
        showChild(*child);
    else
        showGuest();
}

template <class Base>
void ProfileChooser<Base>::showChild(const OlloProfile& child) {
    // An account without children plays as the guest profile, which has no name of its own.
    show(child.isGuest() ? parentText("profile_button_guest") : child.name(), child.avatarPath());
}

template <class Base>
void ProfileChooser<Base>::showGuest() {
    show(parentText("profile_button_guest"), UiGlobalUtils::GUEST_AVATAR);
}

// The picture is remembered because the skin, and with it the avatar part, may not be there yet;
// skinAttached() then shows it.
template <class Base>
void ProfileChooser<Base>::show(const QString& caption, const QString& picture) {
    this->setLabel(caption);
    _picture = picture;
    if (const auto avatar = this->template skinPart<AvatarImage>(ProfileButtonSkin::AVATAR_IMG))
        avatar->setSource(picture);
}

template <class Base>
void ProfileChooser<Base>::skinAttached() {
    Base::skinAttached();
    // Passes copies, because show() assigns to _picture while still reading its arguments. The
    // base class must have attached the skin first, or the parts would not be found.
    show(QString(this->label()), QString(_picture));
}

// The template's methods are defined in this source file, so each base in use has to be
// instantiated here; another base needs a line of its own.
template class ProfileChooser<CalloutButton>;
template class ProfileChooser<Button>;

ProfileCalloutButton::ProfileCalloutButton(ProgressButton progressButton) : _progressButton(progressButton) {
    setStyleName("profileButton");
    setHorizontalPosition(CalloutPosition::After);
    setVerticalPosition(CalloutPosition::Start);
    addEventListener(Event::OPEN, this, &ProfileCalloutButton::onOpened);
    addEventListener(Event::CLOSE, this,
                     [] { MoxCommonContext::dispatch(UiNavigationEvent(UiNavigationEvent::PROFILE_CHOOSER_CLOSED)); });
}

// Runs at the end of init(), after the first showing. Someone who starts as a guest gets the
// callout through the authentication event.
void ProfileCalloutButton::onInit() {
    if (!getAccountModel()->isGuest())
        setSignedInContent();
    MoxCommonContext::dispatcher()->addEventListener(AccountEvent::ACCOUNT_AUTHENTICATED, this,
                                                     &ProfileCalloutButton::setSignedInContent);
}

// The callout is closed and its content detached before the profiles are destroyed, so nothing on
// show refers to them. Clearing _profiles lets setSignedInContent() build new ones after another
// init().
void ProfileCalloutButton::destroy() {
    ProfileChooser::destroy();
    MoxCommonContext::dispatcher()->removeEventListeners(this);
    closeDropDown();
    _mayOpen = false;
    setCalloutContent(nullptr);
    if (const Ref<ProfilesCallout> profiles = std::exchange(_profiles, nullptr))
        profiles->destroy();
}

void ProfileCalloutButton::showChild(const OlloProfile& child) {
    // Choosing a child closes the callout, as the change of profile leads here.
    closeDropDown();
    ProfileChooser::showChild(child);
    setDateOfBirth(DateUtils::formatBirthdayDate(child.birthdayDate()));
    setSignedInContent();
}

void ProfileCalloutButton::showGuest() {
    ProfileChooser::showGuest();
    // The profiles are kept for a later child; just the opening is barred.
    _mayOpen = false;
}

// Makes the slots on first need and reuses them until destroy(). _mayOpen becomes true nowhere
// else, so when it is true there are profiles to show.
void ProfileCalloutButton::setSignedInContent() {
    if (!_profiles) {
        _profiles = make<ProfilesCallout>(_progressButton);
        setCalloutContent(_profiles);
    }
    _mayOpen = true;
}

// Stored for the same reason as the picture: the label belongs to the skin.
void ProfileCalloutButton::setDateOfBirth(const QString& text) {
    _dateOfBirth = text;
    if (const auto label = skinPart<Label>(TrackingProfileButtonSkin::DOB_LABEL_DISPLAY))
        label->setText(text);
}

void ProfileCalloutButton::skinAttached() {
    ProfileChooser::skinAttached();
    setDateOfBirth(QString(_dateOfBirth));
}

// A guest goes to registration. A signed-in parent whose button last showed the guest has _mayOpen
// false: that press only prepares the content and allows opening, and the next one opens the
// callout.
void ProfileCalloutButton::onPress() {
    if (getAccountModel()->isGuest())
        moxUi().showPopup(ScreenName::REGISTER_SCREEN);
    else if (_mayOpen)
        CalloutButton::onPress();
    else
        setSignedInContent();
}

void ProfileCalloutButton::onOpened() {
    // Relies on _profiles being set, which holds because onPress() lets the callout open only when
    // _mayOpen is true.
    _profiles->setProfilesChanged(true);
    if (_progressButton == ProgressButton::Shown)
        callout()->moveTo({122, 11});
    moxcommon::trackEvent(moxcommon::TrackingConst::GAME_MENU_TOUCH_PROFILE);
    MoxCommonContext::dispatch(UiNavigationEvent(UiNavigationEvent::PROFILE_CHOOSER_OPENED));
}

// There is no callout here, so the account is checked at each click and nothing has to be prepared
// on signing in.
void ProfileButtonPhone::onClick() {
    moxUi().showPopup(getAccountModel()->isGuest() ? ScreenName::REGISTER_SCREEN
                                                   : ScreenName::PROFILE_SELECTION_SCREEN_PHONE);
}

}  // namespace tidewheel::moxui
