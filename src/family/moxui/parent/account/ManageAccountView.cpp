/*
 * Builds the account form and changes the password in two steps. submit() checks the input, keeps
 * the new password in _acceptedPassword and has the current one validated; onPasswordValidated()
 * then takes the kept value and asks the model for the change, and onPasswordChanged() reports it
 * and empties the fields. A sign-in to an account during the visit is announced as a completed
 * logout.
 */
#include "family/moxui/parent/account/ManageAccountView.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "core/core/Log.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

constexpr Logger logger("ManageAccountView");

// Closes the centre, and has everybody forget the previous account.
void announceAccountLeft() {
    using Logout = sdk::SDKAccountLogoutServiceEvent;
    // ParentCenterFrame listens for this type during a visit and closes on it, though here it is
    // sent because an account has signed in.
    MoxCommonContext::dispatch(Logout(Logout::ACCOUNT_LOGOUT_COMPLETED));
}

}  // namespace

ManageAccountForm::ManageAccountForm() {
    const auto changeAccount =
        ui::button(parentText("manage_account_change")).name("btnChangeAccount").style("secondary").onClick(this, [] {
            moxUi().showPopup(ScreenName::REGISTER_SCREEN);
        });
    ui::button(parentText("done")).as(_done).name("btnDone").onClick(this, &ManageAccountForm::submit);
    const auto body = ui::column({
        ui::row({ui::label().as(_email).name("lblDescEmail").maxLines(2).fillWidth(), changeAccount}),
        ui::create<Group>().style("separator"),
        ui::label(parentText("manage_account_desc")).name("lblDesc").style("subheading"),
        field(_currentPassword, "tiCurrentPassword", "manage_account_current_password").password(),
        field(_newPassword, "tiNewPassword", "manage_account_new_password").password(),
        field(_confirmation, "tiNewPassword2", "manage_account_new_password_again").password(),
    });
    // Has to follow the column above, which creates the inputs that fields() hands over.
    chain(fields(), [this] { submit(); });
    if (onPhone()) {
        _lock = make<GuestLock>(body.style("card").gap(16), "user_tracking_guest_text", "guestLoginButtonPhone");
        setFrame(_lock, leaveButton("btnBack", "back"), _done);
    } else {
        setFrame(body.style("form"), nullptr, _done);
    }
    setTitle(parentText("account_settings_account"));
}

void ManageAccountForm::init() {
    Form::init();
    follow(AccountEvent::ACCOUNT_PASSWORD_VALIDATED, &ManageAccountForm::onPasswordValidated);
    follow(sdk::SDKAccountChangePasswordServiceEvent::ACCOUNT_CHANGE_PASSWORD_COMPLETED,
           &ManageAccountForm::onPasswordChanged);
    follow(MoxUiDataEvent::PROFILE_GET_ALL_REFRESH_DATA_EVENT, &ManageAccountForm::showAccount);
    MoxCommonContext::dispatcher()->addEventListener(AccountEvent::ACCOUNT_AUTHENTICATED, this,
                                                     [] { announceAccountLeft(); });
    showAccount();
    moxcommon::trackEvent(moxcommon::TrackingConst::PC_VIEW_MANAGE_ACCOUNT);
}

void ManageAccountForm::destroy() {
    logger.info("ManageAccountView destroy()");
    Form::destroy();
    // A value here means that the new password was never passed on. Taking it out also makes
    // onPasswordValidated() ignore an answer that still arrives.
    if (std::exchange(_acceptedPassword, std::nullopt))
        getAccountModel()->cancelPasswordValidation();
    clear(fields());
}

void ManageAccountForm::showAccount() {
    const auto model = getAccountModel();
    // For a guest the address stays empty and account() is not touched.
    _email->setText(parentText("manage_account_email", {model->isGuest() ? QString() : model->account()->email()}));
    if (_lock)
        _lock->refresh();
    showBusy(isBusy());
}

void ManageAccountForm::showBusy(bool busy) {
    const bool isGuest = getAccountModel()->isGuest();
    for (TextInput* input : fields())
        input->setEnabled(!busy && !isGuest);
    // Stays enabled while busy, unlike the inputs; submit() turns such a click away itself.
    _done->setEnabled(!isGuest);
}

void ManageAccountForm::submit() {
    if (isBusy() || !requireFilled(fields()) || !acceptNewPassword(_newPassword->text(), _confirmation->text()))
        return;
    clearFocus();
    // Kept before the request, so that the value is there whenever the answer comes, even during
    // the call.
    _acceptedPassword = _newPassword->text();
    getAccountModel()->validatePassword(_currentPassword->text());
}

void ManageAccountForm::onPasswordValidated() {
    // ManageProfileForm waits for the same event before a deletion; with nothing kept, this does
    // nothing. Emptying the value lets one submit lead to one change at most.
    if (const auto password = std::exchange(_acceptedPassword, std::nullopt))
        getAccountModel()->changePassword(*password);
}

void ManageAccountForm::onPasswordChanged() {
    showMessage(parentText("change_password_complete_msg"));
    clear(fields());
}

}  // namespace tidewheel::moxui
