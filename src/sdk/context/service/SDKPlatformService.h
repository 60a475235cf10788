/*
 * Splits each family into a public accessor for callers and a protected create method that does
 * the building. The accessor decides when a service is made, the create method which one. Both
 * work from the session, the cache manager and the round definitions that the object holds from
 * its construction on.
 */
#pragma once

// The registry of service families: each is made on first use and shared by every caller from then on.
// To use one, include its own header too, such as account/SDKPlatformAccountService.h.

#include "sdk/context/service/BasePlatformService.h"

namespace tidewheel::platform::sdk {

// Names are enough here, because a function that returns a Ref can be declared over an incomplete
// type. A caller of one accessor is thus spared the headers of all the other families.
class SDKElementProgressionDefinitionFactory;
class SDKPlatformAccountService;
class SDKPlatformAchievementService;
class SDKPlatformApplicationService;
class SDKPlatformAvatarService;
class SDKPlatformCatalogService;
class SDKPlatformDeviceService;
class SDKPlatformElementService;
class SDKPlatformInventoryService;
class SDKPlatformLineService;
class SDKPlatformMarketService;
class SDKPlatformMetadataService;
class SDKPlatformProfileService;
class SDKPlatformProgressionService;
class SDKPlatformRecommendedService;
class SDKPlatformSkillService;
class SDKPlatformUGCService;

// A derived class changes a family by overriding its create method. The accessors are not virtual,
// so the sharing of services stays the same for everyone.
class SDKPlatformService : public SDKPlatformDynamicService {
public:
    SDKPlatformService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager);

    // The reference is to the member itself, so copy the Ref to keep the session beyond the life
    // of this object.
    const Ref<ISDKSession>& session() const { return _session; }

    // A first call may build the service, which is why the accessors are not const.
    Ref<SDKPlatformAccountService> account();
    Ref<SDKPlatformDeviceService> device();
    Ref<SDKPlatformProfileService> profile();
    Ref<SDKPlatformElementService> element();
    Ref<SDKPlatformProgressionService> progression();
    Ref<SDKPlatformAvatarService> avatar();
    Ref<SDKPlatformInventoryService> inventory();
    Ref<SDKPlatformCatalogService> catalog();
    Ref<SDKPlatformAchievementService> achievement();
    Ref<SDKPlatformRecommendedService> recommended();
    Ref<SDKPlatformSkillService> skill();
    Ref<SDKPlatformUGCService> ugc();
    Ref<SDKPlatformApplicationService> application();
    Ref<SDKPlatformLineService> line();
    Ref<SDKPlatformMarketService> market();
    Ref<SDKPlatformMetadataService> metadata();

protected:
    // For overrides of the create methods, which need it together with session() to build a
    // family.
    const Ref<ISDKCacheManager>& cacheManager() const { return _cacheManager; }

    // Called through the accessor on first use. Calling one directly makes a further service,
    // which the other callers do not share.
    virtual Ref<SDKPlatformAccountService> createAccountService();
    virtual Ref<SDKPlatformDeviceService> createDeviceService();
    virtual Ref<SDKPlatformProfileService> createProfileService();
    virtual Ref<SDKPlatformElementService> createElementService();
    virtual Ref<SDKPlatformProgressionService> createProgressionService();
    virtual Ref<SDKPlatformAvatarService> createAvatarService();
    virtual Ref<SDKPlatformInventoryService> createInventoryService();
    virtual Ref<SDKPlatformCatalogService> createCatalogService();
    virtual Ref<SDKPlatformAchievementService> createAchievementService();
    virtual Ref<SDKPlatformRecommendedService> createRecommendedService();
    virtual Ref<SDKPlatformSkillService> createSkillsService();
    virtual Ref<SDKPlatformUGCService> createUGCService();
    virtual Ref<SDKPlatformApplicationService> createApplicationService();
    virtual Ref<SDKPlatformLineService> createLineService();
    // Not virtual, unlike its neighbours: a method of this name in a derived class would hide it,
    // and market() would still call this one.
    Ref<SDKPlatformMarketService> createMarketService();
    virtual Ref<SDKPlatformMetadataService> createMetadataService();

private:
    // Set in the constructor and not replaced afterwards. A family receives its own Refs when it
    // is made, so a change here would not reach the families that already exist.
    Ref<ISDKSession> _session;
    Ref<ISDKCacheManager> _cacheManager;
    // Shared by the element and progression families, so that a save finds the rounds that the games have loaded.
    Ref<SDKElementProgressionDefinitionFactory> _rounds;
};

using ISDKService = SDKPlatformService;

}  // namespace tidewheel::platform::sdk
