/*
 * Builds the sign-in form for a tablet or a phone and turns what is typed into requests to the
 * account model. The handlers get no result back from those requests: init() follows the
 * completion events, so a finished sign-in closes the form and a finished reset shows a message.
 * Only the tablet layout creates the callout and its email field, so destroy() and
 * onPasswordReset(), which serve both layouts, test those members before using them.
 */
#include "family/moxui/parent/signin/LoginScreen.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/manager/style/LocaleStyleManager.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "toolkit/controls/Callout.h"

namespace tidewheel::moxui {

using namespace toolkit;
using moxcommon::trackEvent;
using moxcommon::TrackingConst;

LoginForm::LoginForm() {
    field(_email, "tiEmail", "form_email");
    field(_password, "tiPassword", "form_password").password();
    // Ties signIn() to the fields as well as to the button, so its checks cannot rely on the
    // button being disabled.
    chain({_email, _password}, [this] { signIn(); });
    ui::button(parentText("login_screen_login")).as(_login).name("btnLogin").onClick(this, &LoginForm::signIn);
    // Both layouts place _email, _password and _login, so these must have been created by now.
    if (onPhone())
        layOutForPhone();
    else
        layOutForTablet();
    setTitle(parentText("login_screen_title"));
}

void LoginForm::init() {
    Form::init();
    follow(sdk::SDKAccountAuthenticateServiceEvent::ACCOUNT_AUTHENTICATE_COMPLETED, &LoginForm::onSignedIn);
    follow(sdk::SDKAccountResetPasswordServiceEvent::ACCOUNT_RESET_PASSWORD_COMPLETED, &LoginForm::onPasswordReset);
}

void LoginForm::destroy() {
    Form::destroy();
    clear({_email, _password});
    // Null on a phone, where the form has no field for a reset.
    if (_forgotPasswordEmail)
        clear({_forgotPasswordEmail});
}

void LoginForm::layOutForTablet() {
    // Building this column is also what creates _forgotPasswordEmail. Enter in that field and the
    // send button share one handler, so both pass the same checks.
    const auto resetPanel = ui::column({
        ui::label(parentText("forget_password_question")),
        field(_forgotPasswordEmail, "tiForgotPwdEmail", "form_email")
            .on(TextInput::ENTER, this, &LoginForm::requestNewPassword),
        ui::button(parentText("login_screen_send"))
            .name("btnSend")
            .right(0)
            .onClick(this, &LoginForm::requestNewPassword),
    });
    ui::create<CalloutButton>(parentText("login_screen_forgot_pwd"))
        .as(_forgotPassword)
        .name("btnForgotPassword")
        .style("link");
    _forgotPassword->setCalloutContent(resetPanel.style("form").padding(16).width(382));
    _forgotPassword->setVerticalPosition(CalloutPosition::After);

    const auto description = ui::label(parentText("login_screen_desc")).name("lblLoginDesc");
    const auto registration = ui::button(parentText("login_screen_register"))
                                  .name("btnRegister")
                                  .style("link")
                                  .onClick(this, &LoginForm::goToRegistration);
    LocaleStyleManager::styleButtonRegister(registration);
    LocaleStyleManager::styleButtonForgotPassword(_forgotPassword);
    LocaleStyleManager::styleLabelLoginDesc(description);

    const auto links = ui::row({_forgotPassword, ui::spacer(), registration});
    setFrame(ui::column({description, _email, _password, links}).style("form"), leaveButton("btnCancel", "cancel"),
             _login);
    setWidth(480);
}

void LoginForm::layOutForPhone() {
    const auto forgotPassword =
        ui::button(parentText("login_screen_forgot_pwd")).name("btnForgotPassword").style("link").onClick(this, [] {
            // The phone asks for the address in a popup of its own, so requestNewPassword() is
            // wired up on a tablet only and may use its field without a null test.
            moxUi().showPopup(ScreenName::ACCOUNT_FORGET_PASSWORD_PHONE);
        });
    const auto card = ui::column({
        ui::row({ui::image(GlobalResources::LOGO).size(96, 96), ui::label(parentText("login_screen_desc")).fillWidth()})
            .style("form"),
        _email,
        _password,
        ui::row({forgotPassword, ui::spacer(), _login}),
    });
    // The card already holds _login, so the frame gets only the leave button; on a tablet the
    // frame takes _login as its third argument.
    setFrame(ui::column({card.style("card")}), leaveButton("btnCancel", "cancel"));
}

void LoginForm::signIn() {
    // The busy test comes first, so a second attempt during a request ends here without asking for
    // empty fields to be filled. Tracking follows the checks and counts only attempts that are
    // sent.
    if (isBusy() || !requireFilled({_email, _password}))
        return;
    trackEvent(TrackingConst::LOGIN_SCREEN_TOUCH_LOGIN);
    getAccountModel()->authenticate(_email->text(), _password->text());
}

void LoginForm::requestNewPassword() {
    if (isBusy() || !requireFilled({_forgotPasswordEmail}))
        return;
    // The form of the address is checked after its presence, so an empty field is left to
    // requireFilled() and a malformed one gets this message.
    if (!UiGlobalUtils::validateEmail(_forgotPasswordEmail->text())) {
        showMessage(parentText("popup_error_email"));
        return;
    }
    trackEvent(TrackingConst::LOGIN_SCREEN_TOUCH_FORGOT_PWD);
    getAccountModel()->resetPassword(_forgotPasswordEmail->text());
}

void LoginForm::onPasswordReset() {
    // The event is followed in both layouts, but there is a callout to close only on a tablet.
    if (_forgotPassword)
        _forgotPassword->closeDropDown();
    showMessage(parentText("login_screen_forgot_pwd_success"));
}

void LoginForm::goToRegistration() {
    trackEvent(TrackingConst::LOGIN_SCREEN_TOUCH_REGISTER);
    // This form is left before the next popup is asked for.
    leave();
    moxUi().showPopup(ScreenName::REGISTER_SCREEN);
}

}  // namespace tidewheel::moxui
