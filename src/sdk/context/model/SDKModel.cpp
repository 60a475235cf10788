#include "sdk/context/model/SDKModel.h"

#include "sdk/context/model/SDKAccountModel.h"
#include "sdk/context/model/SDKAchievementModel.h"
#include "sdk/context/model/SDKApplicationModel.h"
#include "sdk/context/model/SDKCatalogModel.h"
#include "sdk/context/model/SDKElementModel.h"
#include "sdk/context/model/SDKInventoryModel.h"
#include "sdk/context/model/SDKLineModel.h"
#include "sdk/context/model/SDKMarketModel.h"
#include "sdk/context/model/SDKProfileModel.h"
#include "sdk/context/model/SDKProgressionModel.h"
#include "sdk/context/model/SDKRecommendedModel.h"
#include "sdk/context/model/SDKSkillModel.h"
#include "sdk/context/model/SDKUGCModel.h"

namespace tidewheel::platform::sdk {

Ref<SDKAccountModel> SDKModel::account() {
    return obtain<SDKAccountModel>(_service->account());
}

Ref<SDKAchievementModel> SDKModel::achievement() {
    return obtain<SDKAchievementModel>(_service->achievement());
}

Ref<SDKApplicationModel> SDKModel::application() {
    return obtain<SDKApplicationModel>(_service->application());
}

Ref<SDKCatalogModel> SDKModel::catalog() {
    return obtain<SDKCatalogModel>(_service->catalog());
}

Ref<SDKElementModel> SDKModel::element() {
    return obtain<SDKElementModel>(_service->element());
}

Ref<SDKInventoryModel> SDKModel::inventory() {
    return obtain<SDKInventoryModel>(_service->inventory());
}

Ref<SDKLineModel> SDKModel::line() {
    return obtain<SDKLineModel>(_service->line());
}

Ref<SDKMarketModel> SDKModel::market() {
    return obtain<SDKMarketModel>(_service->market());
}

Ref<SDKProfileModel> SDKModel::profile() {
    return obtain<SDKProfileModel>(_session, _service->profile());
}

Ref<SDKProgressionModel> SDKModel::progression() {
    return obtain<SDKProgressionModel>(element(), _service->progression());
}

Ref<SDKRecommendedModel> SDKModel::recommended() {
    return obtain<SDKRecommendedModel>(_service->recommended());
}

Ref<SDKSkillModel> SDKModel::skill() {
    return obtain<SDKSkillModel>(_service->skill());
}

Ref<SDKUGCModel> SDKModel::ugc() {
    return obtain<SDKUGCModel>(_service->ugc());
}

}  // namespace tidewheel::platform::sdk
