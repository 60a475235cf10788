#pragma once

// The parent's account and the operations on it. The completion types are those of the account service's events.
// While an operation waits, SDKServiceEvent's busy marks are on the bus, and a failure is shown to the parent.
// No password is kept or logged.

#include "family/moxui/parent/model/BaseModel.h"
#include "sdk/context/service/account/SDKAccountEvents.h"

namespace tidewheel::moxui {

class AccountModel : public BaseModel {
public:
    // Null before start-up has signed anybody in, and after a sign-out.
    const Ref<sdk::ISDKAccount>& account() const { return _account; }
    // True for the guest account too.
    bool authenticated() const { return _account; }
    bool isGuest() const { return !_account || _account->isGuest(); }

    // Sends ACCOUNT_AUTHENTICATE_COMPLETED and refreshes the account.
    void authenticate(const QString& email, const QString& password);
    // Sends ACCOUNT_CREATE_COMPLETED; when the address has an account already, signs in instead.
    void create(const QString& email, const QString& password);
    // Lists the children, chooses the current one and fetches what is needed offline.
    void refreshAccount(bool pushOfflineRequests = false);
    // Sends AccountEvent::ACCOUNT_PASSWORD_VALIDATED for the right password.
    void validatePassword(const QString& password);
    bool isValidatingPassword() const { return _passwordCheck; }
    // The check under way, if any, sends nothing however it ends.
    void cancelPasswordValidation() { _passwordCheck.reset(); }
    // Sends ACCOUNT_LOGOUT_COMPLETED and closes the parents' screens.
    void logout();
    // Sends ACCOUNT_CHANGE_PASSWORD_COMPLETED, or else the SDKExceptionEvent.
    void changePassword(const QString& password);
    // Sends ACCOUNT_RESET_PASSWORD_COMPLETED.
    void resetPassword(const QString& email);

    // For the commands. Sends AccountEvent::ACCOUNT_AUTHENTICATED.
    void accountReceived(Ref<sdk::ISDKAccount> account);

private:
    Ref<sdk::ISDKAccount> _account;
    // Owns the listener of the check under way.
    Ref<Object> _passwordCheck;
};

}  // namespace tidewheel::moxui
