#pragma once

// The models of a platform context, each made on first use.
// To use one, include its own header too, such as SDKElementModel.h.

#include "sdk/context/model/SDKBaseModel.h"
#include "sdk/context/service/SDKPlatformService.h"

namespace tidewheel::platform::sdk {

class SDKAccountModel;
class SDKAchievementModel;
class SDKApplicationModel;
class SDKCatalogModel;
class SDKElementModel;
class SDKInventoryModel;
class SDKLineModel;
class SDKMarketModel;
class SDKProfileModel;
class SDKProgressionModel;
class SDKRecommendedModel;
class SDKSkillModel;
class SDKUGCModel;

class SDKModel : public SDKDynamicModel {
public:
    SDKModel(Ref<ISDKSession> session, Ref<ISDKService> service)
        : _session(std::move(session)), _service(std::move(service)) {}

    Ref<SDKAccountModel> account();
    Ref<SDKAchievementModel> achievement();
    Ref<SDKApplicationModel> application();
    Ref<SDKCatalogModel> catalog();
    Ref<SDKElementModel> element();
    Ref<SDKInventoryModel> inventory();
    Ref<SDKLineModel> line();
    Ref<SDKMarketModel> market();
    Ref<SDKProfileModel> profile();
    Ref<SDKProgressionModel> progression();
    Ref<SDKRecommendedModel> recommended();
    Ref<SDKSkillModel> skill();
    Ref<SDKUGCModel> ugc();

private:
    Ref<ISDKSession> _session;
    Ref<ISDKService> _service;
};

using ISDKModel = SDKModel;

}  // namespace tidewheel::platform::sdk
