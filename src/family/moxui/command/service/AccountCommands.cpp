/*
 * Carries out the account operations whose code does not fit in the header. In each command, call
 * sends the parameters to the account service and conclude, where there is one, passes the
 * answer's account to the account model. Validating a password uses the same service call as
 * signing in, but has no conclude.
 */
#include "family/moxui/command/service/AccountCommands.h"

#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "sdk/context/service/metadata/SDKPlatformMetadataService.h"

namespace tidewheel::moxui {

using sdk::SDKExceptionEvent;

namespace {

// Shared by signing in and by validating a password, so both treat an unknown account alike.
ServiceCallOptions signInOptions() {
    return {.namedExceptions = {SDKExceptionEvent::ACCOUNT_NOT_FOUND_EXCEPTION},
            .relaysBusy = true,
            .reportsFailure = true};
}

}  // namespace

MoxAccountAuthenticateCmd::MoxAccountAuthenticateCmd()
    : MoxServiceCmd(ID, Result::Completion::ACCOUNT_AUTHENTICATE_COMPLETED, signInOptions()) {}

void MoxAccountAuthenticateCmd::call() {
    const auto [email, password] = parameters<MoxAccountAuthenticateParameters>();
    service()->authenticate(email, password);
}

void MoxAccountAuthenticateCmd::conclude(Result& result) {
    // Without an event there is no account to read, and the model keeps what it had.
    if (result.resultEvent)
        getAccountModel()->accountReceived(result.account());
}

MoxAccountCreateCmd::MoxAccountCreateCmd()
    : MoxServiceCmd(ID, Result::Completion::ACCOUNT_CREATE_COMPLETED,
                    {.namedExceptions = {SDKExceptionEvent::ACCOUNT_ALREADY_EXIST_EXCEPTION,
                                         SDKExceptionEvent::INVALID_PASSWORD_EXCEPTION},
                     .relaysBusy = true}) {}

void MoxAccountCreateCmd::call() {
    const auto [email, password] = parameters<MoxAccountCreateParameters>();
    service()->create(email, password);
}

void MoxAccountCreateCmd::conclude(Result& result) {
    if (!result.resultEvent)
        return;
    // The model gets the account before the market is saved.
    getAccountModel()->accountReceived(result.account());
    saveAccountMarket();
}

// Nothing here waits for the save or looks at its outcome, so it has no influence on the command's
// result.
void MoxAccountCreateCmd::saveAccountMarket() {
    getSDKService()->metadata()->account()->save(
        Value::record({{"market_name", configText(SDKConfigProperty::STORE)}}));
}

void MoxAccountRegisterCmd::conclude(Result& result) {
    if (result.resultEvent)
        getAccountModel()->accountReceived(result.account());
}

// Waits for the authenticate completion, because call below uses authenticate as well.
MoxAccountValidatePasswordCmd::MoxAccountValidatePasswordCmd()
    : MoxServiceCmd(ID, Result::Completion::ACCOUNT_AUTHENTICATE_COMPLETED, signInOptions()) {}

void MoxAccountValidatePasswordCmd::call() {
    const auto [email, password] = parameters<MoxAccountValidatePasswordParameters>();
    service()->authenticate(email, password);
}

}  // namespace tidewheel::moxui
