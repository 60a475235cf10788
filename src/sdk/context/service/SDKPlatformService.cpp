/*
 * Gives out the service families and makes each one when it is first asked for. A public accessor
 * hands obtain a lambda that calls the matching create method, and that method builds the family
 * over the session and the cache manager held here. The element and progression families also
 * share one factory of round definitions. The families' headers are included here because make
 * needs the complete types, which the class's own header merely names.
 */
#include "sdk/context/service/SDKPlatformService.h"

#include "sdk/context/service/account/SDKPlatformAccountService.h"
#include "sdk/context/service/achievement/SDKPlatformAchievementService.h"
#include "sdk/context/service/application/SDKPlatformApplicationService.h"
#include "sdk/context/service/avatar/SDKPlatformAvatarService.h"
#include "sdk/context/service/catalog/SDKPlatformCatalogService.h"
#include "sdk/context/service/device/SDKPlatformDeviceService.h"
#include "sdk/context/service/element/SDKPlatformElementService.h"
#include "sdk/context/service/inventory/SDKPlatformInventoryService.h"
#include "sdk/context/service/line/SDKPlatformLineService.h"
#include "sdk/context/service/market/SDKPlatformMarketService.h"
#include "sdk/context/service/metadata/SDKPlatformMetadataService.h"
#include "sdk/context/service/profile/SDKPlatformProfileService.h"
#include "sdk/context/service/progression/SDKPlatformProgressionService.h"
#include "sdk/context/service/recommended/SDKPlatformRecommendedService.h"
#include "sdk/context/service/skills/SDKPlatformSkillService.h"
#include "sdk/context/service/ugc/SDKPlatformUGCService.h"

namespace tidewheel::platform::sdk {

// The round definitions are made here and not on first use, so that the element and progression
// families get the same factory whichever of them is asked for first. No family is made yet: a
// virtual create method called from this constructor would not reach an override in a derived
// class.
SDKPlatformService::SDKPlatformService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager)
    : _session(std::move(session)), _cacheManager(std::move(cacheManager)),
      _rounds(make<SDKElementProgressionDefinitionFactory>()) {}

Ref<ISDKAccountService> SDKPlatformService::account() {
    // The create call sits in a lambda so that nothing is built when the service already exists.
    // It is a virtual call, so a derived class can decide what is made while callers keep the same
    // accessor. The accessors below follow the same pattern.
    return obtain<ISDKAccountService>([this] { return createAccountService(); });
}

Ref<ISDKDeviceService> SDKPlatformService::device() {
    return obtain<ISDKDeviceService>([this] { return createDeviceService(); });
}

Ref<ISDKProfileService> SDKPlatformService::profile() {
    return obtain<ISDKProfileService>([this] { return createProfileService(); });
}

Ref<ISDKElementService> SDKPlatformService::element() {
    return obtain<ISDKElementService>([this] { return createElementService(); });
}

Ref<ISDKProgressionService> SDKPlatformService::progression() {
    return obtain<ISDKProgressionService>([this] { return createProgressionService(); });
}

Ref<ISDKAvatarService> SDKPlatformService::avatar() {
    return obtain<ISDKAvatarService>([this] { return createAvatarService(); });
}

Ref<ISDKInventoryService> SDKPlatformService::inventory() {
    return obtain<ISDKInventoryService>([this] { return createInventoryService(); });
}

Ref<ISDKCatalogService> SDKPlatformService::catalog() {
    return obtain<ISDKCatalogService>([this] { return createCatalogService(); });
}

Ref<ISDKAchievementService> SDKPlatformService::achievement() {
    return obtain<ISDKAchievementService>([this] { return createAchievementService(); });
}

Ref<ISDKRecommendedService> SDKPlatformService::recommended() {
    return obtain<ISDKRecommendedService>([this] { return createRecommendedService(); });
}

Ref<ISDKSkillService> SDKPlatformService::skill() {
    return obtain<ISDKSkillService>([this] { return createSkillsService(); });
}

Ref<ISDKUGCService> SDKPlatformService::ugc() {
    return obtain<ISDKUGCService>([this] { return createUGCService(); });
}

Ref<ISDKApplicationService> SDKPlatformService::application() {
    return obtain<ISDKApplicationService>([this] { return createApplicationService(); });
}

Ref<ISDKLineService> SDKPlatformService::line() {
    return obtain<ISDKLineService>([this] { return createLineService(); });
}

Ref<ISDKMarketService> SDKPlatformService::market() {
    // createMarketService is not virtual, so this accessor makes the market service defined here
    // even in a derived class.
    return obtain<ISDKMarketService>([this] { return createMarketService(); });
}

Ref<ISDKMetadataService> SDKPlatformService::metadata() {
    return obtain<ISDKMetadataService>([this] { return createMetadataService(); });
}

Ref<ISDKAccountService> SDKPlatformService::createAccountService() {
    // The members are passed on as copies of the Refs and must not be moved from, since families
    // made later need them too.
    return make<SDKPlatformAccountService>(_session, _cacheManager);
}

Ref<ISDKDeviceService> SDKPlatformService::createDeviceService() {
    return make<SDKPlatformDeviceService>(_session, _cacheManager);
}

Ref<ISDKProfileService> SDKPlatformService::createProfileService() {
    return make<SDKPlatformProfileService>(_session, _cacheManager);
}

Ref<ISDKElementService> SDKPlatformService::createElementService() {
    // The outer factory is new and belongs to this family, but the definitions under it are the
    // shared ones. With a fresh definition factory in place of _rounds, a save would no longer
    // find the rounds that the games have loaded.
    return make<SDKPlatformElementService>(_session, _cacheManager, make<SDKElementProgressionFactory>(_rounds));
}

Ref<ISDKProgressionService> SDKPlatformService::createProgressionService() {
    // This must take the same _rounds as createElementService. The member is private and has no
    // accessor, so an override of either method can keep the sharing only by calling the method it
    // overrides.
    return make<SDKPlatformProgressionService>(_session, _cacheManager, make<SDKProgressionFactory>(_rounds));
}

Ref<ISDKAvatarService> SDKPlatformService::createAvatarService() {
    return make<SDKPlatformAvatarService>(_session, _cacheManager);
}

Ref<ISDKInventoryService> SDKPlatformService::createInventoryService() {
    return make<SDKPlatformInventoryService>(_session, _cacheManager);
}

Ref<ISDKCatalogService> SDKPlatformService::createCatalogService() {
    return make<SDKPlatformCatalogService>(_session, _cacheManager);
}

Ref<ISDKAchievementService> SDKPlatformService::createAchievementService() {
    return make<SDKPlatformAchievementService>(_session, _cacheManager);
}

Ref<ISDKRecommendedService> SDKPlatformService::createRecommendedService() {
    return make<SDKPlatformRecommendedService>(_session, _cacheManager);
}

Ref<ISDKSkillService> SDKPlatformService::createSkillsService() {
    // This is the method behind skill(), though its name has the plural; an override has to use
    // this spelling.
    return make<SDKPlatformSkillService>(_session, _cacheManager);
}

Ref<ISDKUGCService> SDKPlatformService::createUGCService() {
    return make<SDKPlatformUGCService>(_session, _cacheManager);
}

Ref<ISDKApplicationService> SDKPlatformService::createApplicationService() {
    return make<SDKPlatformApplicationService>(_session, _cacheManager);
}

Ref<ISDKLineService> SDKPlatformService::createLineService() {
    return make<SDKPlatformLineService>(_session, _cacheManager);
}

Ref<ISDKMarketService> SDKPlatformService::createMarketService() {
    return make<SDKPlatformMarketService>(_session, _cacheManager);
}

Ref<ISDKMetadataService> SDKPlatformService::createMetadataService() {
    return make<SDKPlatformMetadataService>(_session, _cacheManager);
}

}  // namespace tidewheel::platform::sdk
