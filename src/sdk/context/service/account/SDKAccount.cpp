/*
 * Builds accounts and account tokens from records, choosing the guest's class for both by the same
 * test, so that an account and a token made from one record agree.
 */
#include "sdk/context/service/account/SDKAccount.h"

namespace tidewheel::platform::sdk {

namespace {

bool standsForGuest(const Value& record) {
    // A record without a token is no guest: a request with just an email gives an ordinary
    // account.
    return record.isNothing() || record[AccountProperty::ACCESS_TOKEN] == SDKGuestAccountToken::TOKEN;
}

}  // namespace

Ref<ISDKAccount> SDKPlatformAccountDefinitionFactory::createAccount(const Value& record) const {
    if (standsForGuest(record))
        return make<SDKGuestAccount>();
    return make<SDKAccount>(record);
}

Ref<ISDKAccountToken> SDKPlatformAccountDefinitionFactory::createAccountToken(const Value& record) const {
    if (standsForGuest(record))
        return make<SDKGuestAccountToken>();
    return make<SDKAccountToken>(record);
}

}  // namespace tidewheel::platform::sdk
