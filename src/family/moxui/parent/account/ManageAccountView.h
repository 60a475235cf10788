#pragma once

// Shows who is signed in, changes the password, and leads to another account.

#include "family/moxui/parent/form/FormView.h"
#include "family/moxui/parent/form/GuestLock.h"

namespace tidewheel::moxui {

class ManageAccountForm : public Form {
public:
    ManageAccountForm();

    void init() override;
    // Nothing that was typed outlasts the view.
    void destroy() override;

private:
    Fields fields() const { return {_currentPassword, _newPassword, _confirmation}; }
    void showAccount();
    void showBusy(bool busy) override;
    void submit();
    void onPasswordValidated();
    void onPasswordChanged();

    Ref<toolkit::Label> _email;
    Ref<MoxTextInput> _currentPassword;
    Ref<MoxTextInput> _newPassword;
    Ref<MoxTextInput> _confirmation;
    Ref<toolkit::Button> _done;
    // On a phone only: a tablet locks the whole tab.
    Ref<GuestLock> _lock;
    // The new password that passed the form's checks, while the current one is being verified.
    std::optional<QString> _acceptedPassword;
};

class ManageAccountView : public FormView<ManageAccountForm> {};

}  // namespace tidewheel::moxui
