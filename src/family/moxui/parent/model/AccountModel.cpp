/*
 * Runs the account commands and turns their results into bus events. The signed-in account enters
 * through accountReceived(), while the result callbacks announce, refresh or clean up. A sign-in
 * leads on to refreshAccount(); a new registration or a failed refresh falls back to the guest
 * profile.
 */
#include "family/moxui/parent/model/AccountModel.h"

#include "family/moxui/MoxUi.h"
#include "family/moxui/command/group/AccountGroupCommands.h"
#include "family/moxui/command/service/GuestCommands.h"
#include "family/moxui/parent/model/ProfileModel.h"

namespace tidewheel::moxui {

using namespace platform::sdk;

namespace {

// The event carries its type alone: the other arguments are null, so listeners must not rely on
// them.
void announceSignIn() {
    MoxCommonContext::dispatch(SDKAccountAuthenticateServiceEvent(
        SDKAccountAuthenticateServiceEvent::ACCOUNT_AUTHENTICATE_COMPLETED, nullptr, nullptr));
}

void announceCreation() {
    MoxCommonContext::dispatch(
        SDKAccountCreateServiceEvent(SDKAccountCreateServiceEvent::ACCOUNT_CREATE_COMPLETED, nullptr, nullptr));
}

// What is played until the account's own children are known must not go to a child of the previous account.
void forgetPreviousChildren() {
    const auto profiles = getProfileModel();
    // Both tests are needed: while there is no current profile, the guest must still be
    // authenticated, whatever isGuest() says.
    if (profiles->currentProfile() && profiles->isGuest())
        return;
    profiles->setProfiles({});
    make<MoxGuestProfileAuthenticateCmd>()->execute();
}

}  // namespace

void AccountModel::authenticate(const QString& email, const QString& password) {
    runCommand<MoxAccountAuthenticateCmd>(MoxAccountCredentials{email, password}, this, [this](const auto& result) {
        if (!result.success())
            return;
        announceSignIn();
        refreshAccount();
    });
}

void AccountModel::create(const QString& email, const QString& password) {
    const auto onEnd = [this](const MoxAccountCreateAndRegisterResult& outcome) {
        if (!outcome.result)
            return;
        // The presence of a register result marks a new account and is tested first; plain success
        // then means a sign-in to an existing one.
        if (outcome.result->find<MoxAccountRegisterResult>()) {
            forgetPreviousChildren();
            announceCreation();
        } else if (outcome.result->success()) {
            // The refresh starts before the announcement here, the reverse of authenticate().
            refreshAccount();
            announceSignIn();
        }
    };
    runCommand<MoxAccountCreateAndRegisterCmd>(MoxAccountCredentials{email, password}, this, onEnd);
}

void AccountModel::refreshAccount(bool pushOfflineRequests) {
    // The flag is inverted: the default false is sent as accountLogged = true.
    const MoxAccountRefreshParameters refresh{.accountLogged = !pushOfflineRequests};
    runCommand<MoxAccountRefreshCmd>(refresh, this, [](const auto& result) {
        if (!result.success())
            forgetPreviousChildren();
    });
}

void AccountModel::validatePassword(const QString& password) {
    if (!_account)
        return;
    const MoxAccountCredentials typed{_account->email(), password};
    // A fresh owner for each check lets a cancellation, or a second call, drop the earlier
    // callback without touching the model's other listeners.
    _passwordCheck = make<EventDispatcher>();
    runCommand<MoxAccountValidatePasswordCmd>(typed, _passwordCheck.get(), [this](const auto& result) {
        // Reset before the event goes out, so listeners already see that no check is under way.
        _passwordCheck.reset();
        if (result.validated())
            MoxCommonContext::dispatch(AccountEvent(AccountEvent::ACCOUNT_PASSWORD_VALIDATED));
    });
}

void AccountModel::logout() {
    runCommand<MoxAccountLogoutCmd>({}, this, [this](const auto& result) {
        // Cleared even when no result event came, so a failed sign-out also leaves the model
        // without an account.
        _account = nullptr;
        if (!result.resultEvent)
            return;
        MoxCommonContext::dispatch(*result.resultEvent);
        moxUi().disposeMoxUi();
    });
}

void AccountModel::changePassword(const QString& password) {
    runCommand<MoxAccountChangePasswordCmd>(MoxAccountChangePasswordParameters{password}, this, [](const auto& result) {
        // One of the two events must be set: without a result event, the exception event is read
        // directly.
        if (result.resultEvent)
            MoxCommonContext::dispatch(*result.resultEvent);
        else
            MoxCommonContext::dispatch(*result.exceptionEvent);
        // A connection failure gets no text here, because OfflineManager shows one when it hears
        // the event.
        if (!result.resultEvent && result.exceptionEvent->type() != SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION)
            showMessage(parentText("change_password_refused_msg"));
    });
}

void AccountModel::resetPassword(const QString& email) {
    // Only a connection failure is passed on to the bus; any other failure ends in the message
    // below.
    runCommand<MoxAccountResetPasswordCmd>(MoxAccountResetPasswordParameters{email}, this, [](const auto& result) {
        if (result.resultEvent)
            MoxCommonContext::dispatch(*result.resultEvent);
        else if (result.exceptionEvent->type() == SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION)
            MoxCommonContext::dispatch(*result.exceptionEvent);
        else
            showMessage(parentText("login_screen_forgot_pwd_email_nomatch"));
    });
}

void AccountModel::accountReceived(Ref<ISDKAccount> account) {
    // An account built from a request carries the password that was typed.
    if (account && !account->password().isEmpty()) {
        // A shallow copy is enough, as one top-level field is removed and the record it came from
        // stays intact.
        const Value record = account->serialize().shallowCopy();
        record.remove(AccountProperty::PASSWORD);
        account = make<SDKAccount>(record);
    }
    // Stored before the event, so listeners that call account() get the new one. A null account is
    // stored and announced too.
    _account = std::move(account);
    MoxCommonContext::dispatch(AccountEvent(AccountEvent::ACCOUNT_AUTHENTICATED));
}

}  // namespace tidewheel::moxui
