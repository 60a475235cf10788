#pragma once

// Signs a parent in to an account that exists, or asks for a new password.

#include "family/moxui/parent/form/FormScreen.h"

namespace tidewheel::toolkit {
class CalloutButton;
}

namespace tidewheel::moxui {

class LoginForm : public Form {
public:
    LoginForm();

    void init() override;
    // Nothing that was typed outlasts the screen.
    void destroy() override;

private:
    void layOutForTablet();
    void layOutForPhone();
    void showBusy(bool busy) override { _login->setEnabled(!busy); }
    void signIn();
    void onSignedIn() { leave(); }
    void requestNewPassword();
    void onPasswordReset();
    void goToRegistration();

    Ref<MoxTextInput> _email;
    Ref<MoxTextInput> _password;
    Ref<toolkit::Button> _login;
    // On a tablet only.
    Ref<toolkit::CalloutButton> _forgotPassword;
    Ref<MoxTextInput> _forgotPasswordEmail;
};

class LoginScreenTablet : public FormScreen<ParentPopupTablet, LoginForm> {};
class LoginScreenPhone : public FormScreen<ParentPopupPhone, LoginForm> {};

}  // namespace tidewheel::moxui
