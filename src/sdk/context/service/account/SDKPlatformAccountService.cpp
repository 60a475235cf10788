/*
 * Runs the account calls and keeps the session and the store in step with their outcomes. Each
 * call passes its values in the order in which AccountAction names the parameters, and routing
 * then picks the store, an online transport or the dynamic service. cacheResult() stores what an
 * answer gives, while dispatchSdkResultEvent() sets the session's token before the event goes out.
 * The methods here strip the password from the records they store and leave its digest to
 * OfflineSignIn.
 */
#include "sdk/context/service/account/SDKPlatformAccountService.h"

#include "sdk/context/service/account/OfflineSignIn.h"
#include "sdk/context/service/profile/ProfileAction.h"
#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

namespace {

// Records are shared by reference, so the password is removed from a copy. Otherwise
// rememberAccount() would strip it from the event's own account before rememberCreation() reads it
// there. A record without a password is returned as it is, so callers must not change the result.
Value withoutPassword(const Value& record) {
    if (!record.has(AccountProperty::PASSWORD))
        return record;
    const Value copy = record.shallowCopy();
    copy.remove(AccountProperty::PASSWORD);
    return copy;
}

}  // namespace

void SDKPlatformAccountService::retrieve() {
    callBusy(AccountAction::RETRIEVE, {applicationKey()});
}

void SDKPlatformAccountService::register_(const QString& accountToken) {
    callBusy(AccountAction::REGISTER, {applicationKey(), accountToken});
}

void SDKPlatformAccountService::create(const QString& email, const QString& password) {
    callBusy(AccountAction::CREATE, {applicationKey(), email, password});
}

void SDKPlatformAccountService::authenticate(const QString& email, const QString& password) {
    callBusy(AccountAction::AUTHENTICATE, {applicationKey(), email, password});
}

void SDKPlatformAccountService::changePassword(const QString& password) {
    callBusy(AccountAction::CHANGE_PASSWORD, {accountToken(), password});
}

void SDKPlatformAccountService::get() {
    callBusy(AccountAction::GET, {accountToken()});
}

void SDKPlatformAccountService::getLastLoggedAccount() {
    callBusy(AccountAction::GET_LAST_LOGGED_ACCOUNT, {});
}

void SDKPlatformAccountService::resetPassword(const QString& email) {
    callBusy(AccountAction::RESET_PASSWORD, {applicationKey(), email});
}

void SDKPlatformAccountService::logout() {
    // Read first, because the next steps take the account token out of the session and the request
    // needs it.
    const ServiceValues values{applicationKey(), accountToken()};
    // One id serves both the request and the completion sent below.
    const CallId callId = takeCallId();
    session()->setAccountToken(nullptr);
    session()->setProfileToken(nullptr);
    forgetSignIn();
    call(AccountAction::LOGOUT, values, callId);

    SDKAccountLogoutServiceEvent completion(SDKAccountLogoutServiceEvent::ACCOUNT_LOGOUT_COMPLETED);
    completion.setCallId(callId);
    dispatchSdkResultEvent(completion);
}

QString SDKPlatformAccountService::route(const SDKServiceDefinition& definition, const ServiceValues& values) {
    // In web mode a sign-in is routed online too, without the dynamic service and its check
    // against the store.
    if (session()->isWebMode())
        return definition == AccountAction::GET_LAST_LOGGED_ACCOUNT ? SDKDataServiceType::SOL : onlineType();
    const QString type = mobileRoute(definition, values);
    sdkLog().debug("AccountService getDataServiceImpl {0}", type);
    return type;
}

Ref<BaseDataService> SDKPlatformAccountService::getDataServiceImpl(const SDKServiceDefinition& definition,
                                                                   const ServiceValues& values) {
    // Comes before routing, so it holds in web mode too. The password is found by its parameter
    // name, so an action without that parameter, such as LOGOUT, is not refused.
    if (SDKPlatformAccountRefusalDataService::refuses(definition.buildServiceParams(values)))
        return make<SDKPlatformAccountRefusalDataService>(session());
    return FamilyService::getDataServiceImpl(definition, values);
}

QString SDKPlatformAccountService::mobileRoute(const SDKServiceDefinition& definition, const ServiceValues& values) {
    if (definition == AccountAction::GET_LAST_LOGGED_ACCOUNT)
        return SDKDataServiceType::SOL;
    // A sign-in must reach the dynamic service, which supplies the parser that checks the password
    // against the store.
    if (definition == AccountAction::AUTHENTICATE || definition == AccountAction::REGISTER)
        return SDKDataServiceType::DYNAMIC;
    return FamilyService::route(definition, values);
}

void SDKPlatformAccountService::dispatchSdkResultEvent(const SDKServiceCallEvent& event) {
    if (const auto* signIn = dynamic_cast<const ISDKAccountTokenServiceEvent*>(&event)) {
        if (isCacheable() && signIn->account() && signIn->accountToken()) {
            // An answer from the store did not come over remoting, so an offline sign-in leaves
            // the last logged entry as it was.
            if (signIn->isAmf())
                rememberAccount(*signIn->account(), *signIn->accountToken());
            if (event.type() == SDKAccountCreateServiceEvent::ACCOUNT_CREATE_COMPLETED)
                rememberCreation(*signIn->account(), *signIn->accountToken());
        }
        // Set before the event goes out, so that a listener can call get() at once with the new
        // token. This runs for a null token too, which leaves the session without one.
        session()->setAccountToken(signIn->accountToken());
    }
    FamilyService::dispatchSdkResultEvent(event);
}

bool SDKPlatformAccountService::cacheResult(const BaseSDKDataServiceEvent& dataEvent) {
    const Value request = dataEvent.requestParams();
    // An answer from the store shows the request it was stored with, which has no password;
    // remembering it would overwrite the check of the right password.
    if (dataEvent.serviceDefinition() == AccountAction::AUTHENTICATE && !dataEvent.isFromStore())
        rememberSignIn(request, dataEvent.result());
    if (dataEvent.serviceDefinition() == AccountAction::CHANGE_PASSWORD)
        OfflineSignIn::changePassword(*cacheManager(), request[AccountProperty::ACCESS_TOKEN].textOr(),
                                      request[AccountProperty::PASSWORD].textOr());
    return FamilyService::cacheResult(dataEvent);
}

Value SDKPlatformAccountService::storedForm(const Value& answer) const {
    // The account is replaced in a copy, so that the answer passed in stays as it came.
    const Value stored = answer.shallowCopy();
    if (stored.has(ACCOUNT_FIELD))
        stored.set(ACCOUNT_FIELD, withoutPassword(answer[ACCOUNT_FIELD]));
    return stored;
}

Ref<ISDKServiceEventFactory> SDKPlatformAccountService::createServiceEventFactory() {
    return make<SDKPlatformAccountServiceEventFactory>();
}

void SDKPlatformAccountService::rememberAccount(const ISDKAccount& account, const ISDKAccountToken& token) {
    const Value entry = token.serialize();
    entry.set(ACCOUNT_FIELD, withoutPassword(account.serialize()));
    ISDKCacheManager& cache = *cacheManager();
    // The same entry goes under two keys: by token, so that register_() can find it in the store,
    // and as the last logged account.
    cache.set(cache.generateCacheKey(AccountAction::REGISTER, applicationKey(), token.token()), entry);
    cache.set(cache.generateCacheKey(AccountAction::GET_LAST_LOGGED_ACCOUNT), entry);
}

void SDKPlatformAccountService::rememberCreation(const ISDKAccount& account, const ISDKAccountToken& token) {
    const Value entry = token.serialize();
    // Lets a later offline sign-in build its account from the email when the entry holds no
    // account.
    entry.set(ISDKCacheManager::REQUEST_PARAMS, Value::record({{AccountProperty::EMAIL, account.email()}}));
    OfflineSignIn::remember(*cacheManager(), applicationKey(), account.email(), account.password(), entry);
}

void SDKPlatformAccountService::rememberSignIn(const Value& request, const Value& answer) {
    // Built afresh from the token, the request and the account; other fields of the answer are not
    // kept.
    const Value entry = Value::record({{AccountProperty::ACCESS_TOKEN, answer[AccountProperty::ACCESS_TOKEN]},
                                       {ISDKCacheManager::REQUEST_PARAMS, withoutPassword(request)}});
    if (answer.has(ACCOUNT_FIELD))
        entry.set(ACCOUNT_FIELD, withoutPassword(answer[ACCOUNT_FIELD]));
    OfflineSignIn::remember(*cacheManager(), applicationKey(), request[AccountProperty::EMAIL].textOr(),
                            request[AccountProperty::PASSWORD].textOr(), entry);
}

void SDKPlatformAccountService::forgetSignIn() {
    ISDKCacheManager& cache = *cacheManager();
    if (!session()->persistentData()) {
        cache.clearExceptUnsentPlay();
        return;
    }
    // With persistent data just the two last-logged entries go. The sign-in entries and their
    // digests stay, so the parent can sign in again without a connection.
    for (const auto& lastLogged : {AccountAction::GET_LAST_LOGGED_ACCOUNT, ProfileAction::GET_LAST_LOGGED_PROFILE}) {
        if (const QString key = cache.generateCacheKey(lastLogged); cache.has(key))
            cache.remove(key);
    }
}

}  // namespace tidewheel::platform::sdk
