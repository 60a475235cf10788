#pragma once

// Creates a parent's account, and leads on to the first child's profile. An address that has an account signs in.

#include "family/moxui/parent/form/FormScreen.h"

namespace tidewheel::moxui {

class RegisterForm : public Form {
public:
    RegisterForm();

    void init() override;
    // Nothing that was typed outlasts the screen.
    void destroy() override;

private:
    void layOutForTablet();
    void layOutForPhone();
    toolkit::ui::Element<toolkit::Button> pageLink(const QString& name, const QString& labelKey, const char* configKey);
    Fields fields() const;
    void showBusy(bool busy) override { _register->setEnabled(!busy); }
    void submit();
    void onCreated();
    void onSignedIn() { leave(); }
    void goToLogin();

    Ref<MoxTextInput> _email;
    Ref<MoxTextInput> _password;
    // On a tablet only.
    Ref<MoxTextInput> _confirmation;
    Ref<toolkit::Button> _register;
    Ref<toolkit::Button> _login;
};

class RegisterScreenTablet : public FormScreen<ParentPopupTablet, RegisterForm> {};
class RegisterScreenPhone : public FormScreen<ParentPopupPhone, RegisterForm> {};

}  // namespace tidewheel::moxui
