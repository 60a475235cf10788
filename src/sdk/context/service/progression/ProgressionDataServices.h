/*
 * Declares the ways in which a progression request can be carried out and the factory that picks
 * one by its type string. The store service has to recognise rounds by their hash, so the
 * progression factory is handed down through each class that may create that service. The
 * remaining transports are shared ones under the family's names.
 */
#pragma once

// The transports of the progression family.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/progression/ProgressionAction.h"
#include "sdk/context/service/progression/SDKProgression.h"
#include "sdk/context/service/progression/StoredProgressions.h"

namespace tidewheel::platform::sdk {

// Answers from the store. A save is counted into the round's record there and queued for the next synchronisation.
class SDKPlatformProgressionSharedObjectDataService : public BaseSharedObjectDataService {
public:
    SDKPlatformProgressionSharedObjectDataService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager,
                                                  Ref<ISDKProgressionFactory> factory)
        : BaseSharedObjectDataService(std::move(session), std::move(cacheManager)), _factory(std::move(factory)) {}

protected:
    // Throws for a synchronisation, passes a save to save(), and answers the other operations from
    // what is stored.
    SDKCacheManagerParserResult read(const SDKServiceDefinition& definition, const Value& request) override;

private:
    SDKCacheManagerParserResult save(const Value& request);
    // Made anew for each request, because the child whose list is meant is named by the request's
    // token.
    StoredProgressions storedFor(const Value& request) const;

    // Looks up the round by hash when a save comes in.
    Ref<ISDKProgressionFactory> _factory;
};

// Serves only the age-group comparison.
class SDKPlatformProgressionDualDataService : public BaseDualDataService {
public:
    SDKPlatformProgressionDualDataService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager,
                                          Ref<ISDKProgressionFactory> factory)
        : BaseDualDataService(std::move(session), std::move(cacheManager)), _factory(std::move(factory)) {}

    // Throws an Error for any other operation.
    void send(const SDKServiceDefinition& definition, const Value& request) override;

protected:
    // Puts the family's own store service in place, so the local half of the comparison is
    // answered by its read().
    Ref<BaseDataService> createSharedObjectDataService() override;

private:
    // Not consulted here, just passed on to the store service.
    Ref<ISDKProgressionFactory> _factory;
};

using SDKPlatformProgressionAmfDataService = BaseAmfDataService;
using SDKPlatformProgressionJsonDataService = BaseJsonDataService;
using SDKPlatformProgressionDynamicDataService =
    StoreFirstDataService<ProgressionAction::SAVE, ProgressionAction::SYNC>;

class SDKPlatformProgressionDataServiceFactory
    : public DataServiceFactory<SDKPlatformProgressionAmfDataService, SDKPlatformProgressionJsonDataService,
                                SDKPlatformProgressionDynamicDataService> {
public:
    SDKPlatformProgressionDataServiceFactory(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager,
                                             Ref<ISDKProgressionFactory> factory)
        : DataServiceFactory(std::move(session), std::move(cacheManager)), _factory(std::move(factory)) {}

protected:
    // Handles the store and dual types itself, since their constructors take one argument more
    // than the session and the cache manager.
    Ref<BaseDataService> createDataServiceImpl(const QString& type) override;

private:
    Ref<ISDKProgressionFactory> _factory;
};

}  // namespace tidewheel::platform::sdk
