/*
 * Declares the account commands as thin layers over one service command template. A command names
 * its id and the completion event it waits for, makes a single service call in call, and may act
 * on the answer in conclude. The result types decide what counts as success: some leave it to the
 * base result, while others also demand an account or a token. Commands that take input read it
 * from a parameter struct when they are executed.
 */
#pragma once

// One command for each operation on a parent's account.

#include "family/moxui/command/MoxServiceCmd.h"
#include "sdk/context/service/account/SDKPlatformAccountService.h"

namespace tidewheel::moxui {

// The ids are plain strings whose text does not follow exactly from the constant names, so refer
// to them through the constants.
struct MoxAccountCommand {
    static constexpr auto ACCOUNT_LAST_LOGGED = "accountLastLoggedCommand";
    static constexpr auto ACCOUNT_AUTHENTICATE = "accounAuthenticateCommand";
    static constexpr auto ACCOUNT_REGISTER = "accounRegisterCommand";
    static constexpr auto ACCOUNT_RETRIEVE = "accounRetrieveCommand";
    static constexpr auto ACCOUNT_CREATE = "accounCreateCommand";
    static constexpr auto ACCOUNT_VALIDATE_PASSWORD = "accounValidatePasswordCommand";
    static constexpr auto ACCOUNT_CHANGE_PASSWORD = "accounChangePasswordCommand";
    static constexpr auto ACCOUNT_RESET_PASSWORD = "accounResetPasswordCommand";
    static constexpr auto ACCOUNT_LOGOUT = "accountLogoutCommand";
};

// Binds the template to the account service, so that service() in the commands below gives that
// service.
template <class Result>
using MoxBaseAccountCmd = MoxServiceCmd<&sdk::ISDKService::account, Result>;

// The order of the fields matters: the commands unpack them by position as [email, password], and
// swapping them would compile and send each in the other's place.
struct MoxAccountCredentials {
    QString email;
    QString password;
};

// An answer may hold an account without a token, or a token without an account.
template <class Completion>
struct MoxAccountResult : MoxServiceResult<Completion> {
    // Can be null, so test it before use.
    Ref<sdk::ISDKAccount> account() const { return this->payload(&Completion::account); }
    Ref<sdk::ISDKAccountToken> accountToken() const { return this->payload(&Completion::accountToken); }
};

// Succeeds only when an account was found.
template <class Completion>
struct MoxAccountLookUpResult : MoxAccountResult<Completion> {
    // Replaces the base result's test: an answer that arrives without an account is a failure
    // here, which lets callers tell "nobody known" from "found".
    bool success() const { return this->account(); }
};

using MoxAccountAuthenticateParameters = MoxAccountCredentials;
using MoxAccountAuthenticateResult = MoxAccountResult<sdk::SDKAccountAuthenticateServiceEvent>;

// Signs in, hands the account to the account model, and shows a failure.
class MoxAccountAuthenticateCmd : public MoxBaseAccountCmd<MoxAccountAuthenticateResult> {
public:
    static constexpr auto ID = MoxAccountCommand::ACCOUNT_AUTHENTICATE;
    MoxAccountAuthenticateCmd();

private:
    void call() override;
    // Runs on the answer and updates the account model, which is what sets this command apart from
    // the password check.
    void conclude(Result& result) override;
};

using MoxAccountCreateParameters = MoxAccountCredentials;
using MoxAccountCreateResult = MoxAccountResult<sdk::SDKAccountCreateServiceEvent>;

// Creates the account, hands it to the account model and notes the market it came from.
class MoxAccountCreateCmd : public MoxBaseAccountCmd<MoxAccountCreateResult> {
public:
    // Unlike signing in, creating an account does not set reportsFailure; it names two exceptions
    // of its own instead.
    static constexpr auto ID = MoxAccountCommand::ACCOUNT_CREATE;
    MoxAccountCreateCmd();

private:
    void call() override;
    void conclude(Result& result) override;
    // Needs nothing from the command, as the market name comes from the configuration.
    static void saveAccountMarket();
};

// A token takes the place of email and password here.
struct MoxAccountRegisterParameters {
    QString accessToken;
};

struct MoxAccountRegisterResult : MoxAccountResult<sdk::SDKAccountRegisterServiceEvent> {
    // Judged by the token alone, since an answer may hold a token without an account.
    bool success() const { return accountToken(); }
};

// Resumes the account of a token, and hands it to the account model.
class MoxAccountRegisterCmd : public MoxBaseAccountCmd<MoxAccountRegisterResult> {
public:
    static constexpr auto ID = MoxAccountCommand::ACCOUNT_REGISTER;
    MoxAccountRegisterCmd() : MoxServiceCmd(ID, Result::Completion::ACCOUNT_REGISTER_COMPLETED) {}

private:
    // The trailing underscore is needed because register is a reserved word in C++.
    void call() override { service()->register_(parameters<MoxAccountRegisterParameters>().accessToken); }
    // Hands over account(), which success() does not check.
    void conclude(Result& result) override;
};

using MoxAccountRetrieveResult = MoxAccountLookUpResult<sdk::SDKAccountRetrieveServiceEvent>;

// Asks which account the platform has bound to this device.
class MoxAccountRetrieveCmd : public MoxBaseAccountCmd<MoxAccountRetrieveResult> {
public:
    static constexpr auto ID = MoxAccountCommand::ACCOUNT_RETRIEVE;
    // Runs with the default call options, as do the register, last-logged and logout commands.
    MoxAccountRetrieveCmd() : MoxServiceCmd(ID, Result::Completion::ACCOUNT_RETRIEVE_COMPLETED) {}

private:
    void call() override { service()->retrieve(); }
};

using MoxAccountLastLoggedResult = MoxAccountLookUpResult<sdk::SDKAccountGetLastLoggedAccountServiceEvent>;

// Reads the account that last signed in on this device.
class MoxAccountLastLoggedCmd : public MoxBaseAccountCmd<MoxAccountLastLoggedResult> {
public:
    // Differs from retrieving in its source: this one asks for the last sign-in, not for the
    // account bound to the device.
    static constexpr auto ID = MoxAccountCommand::ACCOUNT_LAST_LOGGED;
    MoxAccountLastLoggedCmd() : MoxServiceCmd(ID, Result::Completion::ACCOUNT_GET_LAST_LOGGED_COMPLETED) {}

private:
    void call() override { service()->getLastLoggedAccount(); }
};

using MoxAccountLogoutResult = MoxServiceResult<sdk::SDKAccountLogoutServiceEvent>;

// Signs out on the device, without waiting for the gateway.
class MoxAccountLogoutCmd : public MoxBaseAccountCmd<MoxAccountLogoutResult> {
public:
    static constexpr auto ID = MoxAccountCommand::ACCOUNT_LOGOUT;
    MoxAccountLogoutCmd() : MoxServiceCmd(ID, Result::Completion::ACCOUNT_LOGOUT_COMPLETED) {}

private:
    // Takes no parameters and leaves the account model untouched; a caller that shows the account
    // has to update it separately.
    void call() override { service()->logout(); }
};

struct MoxAccountResetPasswordParameters {
    QString email;
};

using MoxAccountResetPasswordResult = MoxServiceResult<sdk::SDKAccountResetPasswordServiceEvent>;

// Asks for a password reset for an email address. It needs no password or token from the caller,
// and the result carries no account.
class MoxAccountResetPasswordCmd : public MoxBaseAccountCmd<MoxAccountResetPasswordResult> {
public:
    static constexpr auto ID = MoxAccountCommand::ACCOUNT_RESET_PASSWORD;
    // Sets relaysBusy but not reportsFailure, so telling the user about a failure is left to
    // whoever reads the result.
    MoxAccountResetPasswordCmd()
        : MoxServiceCmd(ID, Result::Completion::ACCOUNT_RESET_PASSWORD_COMPLETED, {.relaysBusy = true}) {}

private:
    void call() override { service()->resetPassword(parameters<MoxAccountResetPasswordParameters>().email); }
};

// Holds the new password alone; neither the old one nor an email is part of the request.
struct MoxAccountChangePasswordParameters {
    QString password;
};

using MoxAccountChangePasswordResult = MoxServiceResult<sdk::SDKAccountChangePasswordServiceEvent>;

// Changes the password without naming an account in the call, so the service has to know from its
// own state whose password it is.
class MoxAccountChangePasswordCmd : public MoxBaseAccountCmd<MoxAccountChangePasswordResult> {
public:
    static constexpr auto ID = MoxAccountCommand::ACCOUNT_CHANGE_PASSWORD;
    MoxAccountChangePasswordCmd()
        : MoxServiceCmd(ID, Result::Completion::ACCOUNT_CHANGE_PASSWORD_COMPLETED, {.relaysBusy = true}) {}

private:
    void call() override { service()->changePassword(parameters<MoxAccountChangePasswordParameters>().password); }
};

using MoxAccountValidatePasswordParameters = MoxAccountCredentials;

// Built on the plain service result and not on MoxAccountResult, so the account in the answer is
// not offered to callers.
struct MoxAccountValidatePasswordResult : MoxServiceResult<sdk::SDKAccountAuthenticateServiceEvent> {
    // The same answer as success(), under a name that suits a gate.
    bool validated() const { return success(); }
};

// The parents' gate: a sign-in that leaves the account model alone.
class MoxAccountValidatePasswordCmd : public MoxBaseAccountCmd<MoxAccountValidatePasswordResult> {
public:
    static constexpr auto ID = MoxAccountCommand::ACCOUNT_VALIDATE_PASSWORD;
    // Uses the sign-in options, so a wrong entry is reported just as it is at sign-in.
    MoxAccountValidatePasswordCmd();

private:
    void call() override;
};

}  // namespace tidewheel::moxui
