/*
 * Shows the current profile's progress beside the profile chooser and keeps it in step with events
 * on the bus. The shared base listens from init() until destroy(), while the tablet and phone
 * classes supply the chooser, the layout and the way the bar comes into view. Control starts at
 * onCreationComplete(), which runs the virtual init(); after that a profile switch, a login, a
 * progression change or a logout drives the bar. Both subclasses call SideBar::init() before their
 * own steps.
 */
#include "family/moxui/parent/overlay/SideBars.h"

#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/model/ProgressionModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "sdk/context/service/account/SDKAccountEvents.h"
#include "stage/tween/Tween.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxui {

using namespace toolkit;

SideBar::SideBar() {
    _progressBar->setName("progressBar");
}

QString SideBar::componentName() const {
    return MoxUi::SIDE_BAR;
}

void SideBar::onCreationComplete() {
    Group::onCreationComplete();
    // If destroy() came before the layout was finished, init() must not run, or it would add
    // listeners after the clean-up that removes them.
    if (_life == Life::Built)
        init();
}

void SideBar::init() {
    _life = Life::Following;
    // _life must already be Following here, or updateProgress() would return at once.
    updateProgress();
    EventDispatcher* bus = MoxCommonContext::dispatcher();
    bus->addEventListener(ProfileEvent::PROFILE_SWITCH, this, &SideBar::onProfileSwitch);
    bus->addEventListener(AccountEvent::ACCOUNT_AUTHENTICATED, this, &SideBar::onAccountAuthenticated);
    bus->addEventListener(ProgressionEvent::PROFILES_PROGRESSION_CHANGED, this, &SideBar::updateProgress);
    // Logout runs the bar to 0 directly: updateProgress() would take its value from the current
    // profile, or do nothing without one.
    bus->addEventListener(platform::sdk::SDKAccountLogoutServiceEvent::ACCOUNT_LOGOUT_COMPLETED, this,
                          [this] { _progressBar->animateProgressTo(0); });
}

void SideBar::destroy() {
    _life = Life::Destroyed;
    chooser().destroy();
    MoxCommonContext::dispatcher()->removeEventListeners(this);
}

void SideBar::onProfileSwitch() {
    if (!getProfileModel()->currentProfile())
        return;
    appear();
    updateProgress();
}

void SideBar::updateProgress() {
    // A call from showed() before init(), or any call after destroy(), ends here.
    if (_life != Life::Following || !getProfileModel()->currentProfile())
        return;
    getProgressionModel()->calculateDetailedProgress();
    _progressBar->animateProgressTo(getProfileModel()->currentProfile()->progress());
}

SideBarTablet::SideBarTablet() {
    setVisible(false);
    const auto progressButton = ui::button(parentText("profile_box_check_progress_btn"))
                                    .name("btnProgress")
                                    .style("btnProgression sideBarProgressBtn")
                                    .onClick(this, [] { moxUi().showPopup(ScreenName::PARENT_CENTER_SCREEN); });
    // In one low strip, clear of the games' buttons.
    addElement(
        ui::row({
                    ui::create<ProfileCalloutButton>(ProgressButton::Shown).as(_chooser).name(MoxUi::PROFILE_CHOOSER),
                    ui::row({progressBar(), progressButton}),
                })
            .align(Align::End));
}

void SideBarTablet::init() {
    SideBar::init();
    // Authentication may have happened before the listeners were added, so the handler is run once
    // by hand to match the account as it is now.
    onAccountAuthenticated();
    if (getProfileModel()->currentProfile())
        appear();
}

void SideBarTablet::onAccountAuthenticated() {
    if (!getAccountModel()->isGuest()) {
        removeElement(std::exchange(_registerButton, nullptr));
    } else if (!_registerButton) {
        // The left offset is the chooser's width at this moment, so the chooser must already be
        // laid out, as it is when init() runs. The null test above keeps a repeated event from
        // adding a second button.
        addElement(ui::button(parentText(moxUi().fromMotherApp() ? "home_screen_register_txt_mother"
                                                                 : "home_screen_register_txt"))
                       .as(_registerButton)
                       .name("btnRegister")
                       .style("popupregister")
                       .top(0)
                       .left(_chooser->width())
                       .onClick(this, [] { moxUi().showPopup(ScreenName::REGISTER_SCREEN); }));
    }
}

// Visibility doubles as the mark that this has run: while the bar stays visible, further profile
// switches neither initialise the chooser again nor replay the fade.
void SideBarTablet::appear() {
    if (visible())
        return;
    setVisible(true);
    _chooser->init();
    setAlpha(0);
    Tween::to(this, 1s).alpha(1);
}

SideBarPhone::SideBarPhone() {
    addElement(ui::row({ui::create<ProfileButtonPhone>().as(_chooser).name(MoxUi::PROFILE_CHOOSER), progressBar()}));
    // At its full size it would cover a corner of the first game's button.
    _chooser->setLayoutScale(0.65);
}

void SideBarPhone::init() {
    SideBar::init();
    progressBar()->setVisible(!getAccountModel()->isGuest());
    _chooser->init();
    // Unlike the tablet's, this bar hides by alpha, and appear() reads that alpha to tell whether
    // a fade is due.
    if (!getProfileModel()->currentProfile())
        setAlpha(0);
}

void SideBarPhone::appear() {
    if (alpha() < 0.1)
        Tween::to(this, 1s).alpha(1);
}

}  // namespace tidewheel::moxui
