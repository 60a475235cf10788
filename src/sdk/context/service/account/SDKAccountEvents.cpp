/*
 * Turns the data of an answered account call into the completion event of its action. create()
 * handles the actions whose events sign nobody in and hands the rest to createSignIn(), whose
 * events carry a token and an account. Where accountIfAny() and tokenIfAny() are used, a missing
 * part becomes null; where the definition factory is called directly, a missing record becomes the
 * guest.
 */
#include "sdk/context/service/account/SDKAccountEvents.h"

#include "sdk/context/service/account/AccountAction.h"

namespace tidewheel::platform::sdk {

Completion SDKPlatformAccountServiceEventFactory::create(const BaseSDKDataServiceEvent& dataEvent) {
    const SDKServiceDefinition& action = dataEvent.serviceDefinition();
    const Value& answer = dataEvent.result();
    if (action == AccountAction::GET)
        return std::make_unique<SDKAccountGetServiceEvent>(SDKAccountGetServiceEvent::ACCOUNT_GET_COMPLETED,
                                                           _factory->createAccount(answer[ACCOUNT_FIELD]));
    // Both parts are null when the store had no entry, since it then answers with a null account
    // and no token.
    if (action == AccountAction::GET_LAST_LOGGED_ACCOUNT)
        return std::make_unique<SDKAccountGetLastLoggedAccountServiceEvent>(
            SDKAccountGetLastLoggedAccountServiceEvent::ACCOUNT_GET_LAST_LOGGED_COMPLETED, accountIfAny(answer),
            tokenIfAny(answer));
    if (action == AccountAction::CHANGE_PASSWORD)
        return std::make_unique<SDKAccountChangePasswordServiceEvent>(
            SDKAccountChangePasswordServiceEvent::ACCOUNT_CHANGE_PASSWORD_COMPLETED);
    if (action == AccountAction::RESET_PASSWORD)
        return std::make_unique<SDKAccountResetPasswordServiceEvent>(
            SDKAccountResetPasswordServiceEvent::ACCOUNT_RESET_PASSWORD_COMPLETED);
    if (action == AccountAction::LOGOUT)
        return std::make_unique<SDKAccountLogoutServiceEvent>(SDKAccountLogoutServiceEvent::ACCOUNT_LOGOUT_COMPLETED);
    return createSignIn(dataEvent);
}

Completion SDKPlatformAccountServiceEventFactory::createSignIn(const BaseSDKDataServiceEvent& dataEvent) const {
    const SDKServiceDefinition& action = dataEvent.serviceDefinition();
    const Value& answer = dataEvent.result();
    const Value request = dataEvent.requestParams();
    const bool isAmf = dataEvent.isAmf();
    // The answer is read as the token, and the account comes from the request, so it still holds
    // the password that the service needs to remember the new sign-in.
    if (action == AccountAction::CREATE)
        return std::make_unique<SDKAccountCreateServiceEvent>(SDKAccountCreateServiceEvent::ACCOUNT_CREATE_COMPLETED,
                                                              _factory->createAccountToken(answer),
                                                              _factory->createAccount(request), isAmf);
    // An answer without an account falls back on the request. For an answer from the store that is
    // the request it was stored with, which has the email but no password.
    if (action == AccountAction::AUTHENTICATE)
        return std::make_unique<SDKAccountAuthenticateServiceEvent>(
            SDKAccountAuthenticateServiceEvent::ACCOUNT_AUTHENTICATE_COMPLETED, _factory->createAccountToken(answer),
            _factory->createAccount(answer.has(ACCOUNT_FIELD) ? answer[ACCOUNT_FIELD] : request), isAmf);
    if (action == AccountAction::RETRIEVE)
        return std::make_unique<SDKAccountRetrieveServiceEvent>(
            SDKAccountRetrieveServiceEvent::ACCOUNT_RETRIEVE_COMPLETED, tokenIfAny(answer), accountIfAny(answer),
            isAmf);
    if (action == AccountAction::REGISTER)
        return std::make_unique<SDKAccountRegisterServiceEvent>(
            SDKAccountRegisterServiceEvent::ACCOUNT_REGISTER_COMPLETED, tokenIfAny(answer), accountIfAny(answer),
            isAmf);
    // An action that neither method knows gives no event.
    return nullptr;
}

Ref<ISDKAccount> SDKPlatformAccountServiceEventFactory::accountIfAny(const Value& answer) const {
    const Value record = answer[ACCOUNT_FIELD];
    // The test comes first because createAccount() would turn a null record into the guest.
    return record.isTruthy() ? _factory->createAccount(record) : nullptr;
}

Ref<ISDKAccountToken> SDKPlatformAccountServiceEventFactory::tokenIfAny(const Value& answer) const {
    const Value token = answer[AccountProperty::ACCESS_TOKEN];
    if (token.isNothing())
        return nullptr;
    // The token gets a record of its own, which keeps the account and other fields of the answer
    // out of it. The guest's marker still gives a guest token.
    return _factory->createAccountToken(Value::record({{AccountProperty::ACCESS_TOKEN, token}}));
}

}  // namespace tidewheel::platform::sdk
