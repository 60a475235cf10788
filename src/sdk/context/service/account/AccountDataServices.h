#pragma once

// The transports of the account family.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/account/AccountAction.h"

namespace tidewheel::platform::sdk {

// Answers a sign-in from the store, if the password is right.
class SDKPlatformAccountCacheManagerParser : public ISDKCacheManagerParser {
public:
    SDKCacheManagerParserResult format(ISDKCacheManager& cache, const SDKServiceDefinition& definition,
                                       const Value& request) override;
};

class SDKPlatformAccountSharedObjectDataService : public BaseSharedObjectDataService {
public:
    using BaseSharedObjectDataService::BaseSharedObjectDataService;

protected:
    SDKCacheManagerParserResult read(const SDKServiceDefinition& definition, const Value& request) override;

private:
    SDKCacheManagerParserResult readLastLoggedAccount() const;
};

// A password or token that the gateway refuses is never accepted from the store instead.
class SDKPlatformAccountDynamicDataService
    : public IdentityChainDataService<NoParser, ChainFailure::StopAtRefusal, AccountAction::GET_LAST_LOGGED_ACCOUNT> {
public:
    using IdentityChainDataService::IdentityChainDataService;

protected:
    Ref<ISDKCacheManagerParser> createParser(const SDKServiceDefinition& definition) override;
};

// Refuses a password that is not Unicode before anything is sent: it has no one form in UTF-8, and remoting would send
// another in its place. The refusal is the gateway's: a sign-in fails as with a wrong password, a new password as one
// that will not do.
class SDKPlatformAccountRefusalDataService : public BaseDataService {
public:
    using BaseDataService::BaseDataService;

    static bool refuses(const Value& request);
    void send(const SDKServiceDefinition& definition, const Value& request) override;
};

inline constexpr char LAST_LOGGED_ACCOUNT_IS_LOCAL[] = "getLastLoggedAccount not implemented";

using SDKPlatformAccountAmfDataService =
    ExceptFor<BaseAmfDataService, AccountAction::GET_LAST_LOGGED_ACCOUNT, LAST_LOGGED_ACCOUNT_IS_LOCAL>;
using SDKPlatformAccountJsonDataService =
    ExceptFor<BaseJsonDataService, AccountAction::GET_LAST_LOGGED_ACCOUNT, LAST_LOGGED_ACCOUNT_IS_LOCAL>;
using SDKPlatformAccountDataServiceFactory =
    DataServiceFactory<SDKPlatformAccountSharedObjectDataService, SDKPlatformAccountAmfDataService,
                       SDKPlatformAccountJsonDataService, SDKPlatformAccountDynamicDataService>;

}  // namespace tidewheel::platform::sdk
