/*
 * Answers account calls from the store and turns away passwords that cannot be sent. Sign-ins go
 * through OfflineSignIn, which checks the password, whether they reach the store directly or by
 * way of the dynamic service's parser. The other stored answers are looked up by a key made from
 * the action and its request.
 */
#include "sdk/context/service/account/AccountDataServices.h"

#include "sdk/context/service/account/OfflineSignIn.h"

namespace tidewheel::platform::sdk {

namespace {

// With the first letter lowered, these are event types that SDKExceptionEvent lists.
constexpr auto ACCOUNT_NOT_FOUND = "AccountNotFoundException";
constexpr auto INVALID_PASSWORD = "InvalidPasswordException";

}  // namespace

SDKCacheManagerParserResult SDKPlatformAccountCacheManagerParser::format(ISDKCacheManager& cache,
                                                                         const SDKServiceDefinition& definition,
                                                                         const Value& request) {
    return answerWithEntry(OfflineSignIn::answer(cache, request), missOf(definition));
}

SDKCacheManagerParserResult SDKPlatformAccountSharedObjectDataService::read(const SDKServiceDefinition& definition,
                                                                            const Value& request) {
    const ISDKCacheManager& cache = *cacheManager();
    // This test must stay ahead of the one for requireConnection(): a sign-in is defined as
    // needing a connection and would otherwise end in the exception.
    if (definition == AccountAction::AUTHENTICATE)
        return answerWithEntry(OfflineSignIn::answer(cache, request), ACCOUNT_NOT_FOUND);
    if (definition == AccountAction::GET_LAST_LOGGED_ACCOUNT)
        return readLastLoggedAccount();
    if (definition.requireConnection())
        throw Error(NOT_IMPLEMENTED);
    return answerWithEntry(cache.get(cache.generateCacheKey(definition, request)),
                           definition == AccountAction::REGISTER ? ACCOUNT_NOT_FOUND : missOf(definition));
}

SDKCacheManagerParserResult SDKPlatformAccountSharedObjectDataService::readLastLoggedAccount() const {
    const Value entry = cacheManager()->get(cacheManager()->generateCacheKey(AccountAction::GET_LAST_LOGGED_ACCOUNT));
    // A stored null is a miss, but an absent entry falls through to the last line and becomes an
    // answer whose account is null.
    if (entry.isNull())
        return SDKCacheManagerParserResult::miss(AccountAction::GET_LAST_LOGGED_ACCOUNT);
    if (entry.has(AccountProperty::ACCESS_TOKEN))
        return SDKCacheManagerParserResult::answer(entry);
    // No entry at all, or a bare account record.
    return SDKCacheManagerParserResult::answer(Value::record({{ACCOUNT_FIELD, entry.orElse(nullptr)}}));
}

bool SDKPlatformAccountRefusalDataService::refuses(const Value& request) {
    const Value password = request[AccountProperty::PASSWORD];
    // A lone surrogate, such as U+D800 without its partner, is refused; a request whose password
    // is absent or not text is let through.
    return password.isText() && !password.toText().isValidUtf16();
}

void SDKPlatformAccountRefusalDataService::send(const SDKServiceDefinition& definition, const Value& request) {
    const Value refusal = definition == AccountAction::AUTHENTICATE
                              ? SDKError::record(ACCOUNT_NOT_FOUND, "No account has these credentials.")
                              : SDKError::record(INVALID_PASSWORD, "A password must be Unicode text.");
    // The failure names the session's default online transport although nothing was sent.
    dispatchEvent(BaseSDKDataServiceEvent(BaseSDKDataServiceEvent::DATA_ERROR,
                                          session()->defaultOnlineDataServiceType(), definition, refusal, request));
}

Ref<ISDKCacheManagerParser> SDKPlatformAccountDynamicDataService::createParser(const SDKServiceDefinition& definition) {
    // Just the sign-in gets this parser, because format() treats whatever request it is given as a
    // sign-in.
    return definition == AccountAction::AUTHENTICATE ? make<SDKPlatformAccountCacheManagerParser>() : nullptr;
}

}  // namespace tidewheel::platform::sdk
