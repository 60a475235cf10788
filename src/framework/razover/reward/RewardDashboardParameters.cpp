/*
 * Reads the number of games and the child's visited mark once, at construction, and keeps them in
 * fields; element ids are looked up in the config at each call. The mark lies in the cache under a
 * key that ends in the profile's token, which keeps children apart.
 */
#include "framework/razover/reward/RewardDashboardParameters.h"

#include "core/core/Error.h"
#include "sdk/context/manager/cache/ISDKCacheManager.h"
#include "sdk/context/model/SDKElementModel.h"
#include "sdk/context/model/SDKModel.h"
#include "sdk/context/session/SDKSession.h"

namespace tidewheel::razover {

// The number of games and the visited mark are read through _sdkContext, so that field must be
// declared before them.
RewardDashboardParameters::RewardDashboardParameters(Ref<moxcommon::IAchievementModel> achievementModel,
                                                     Ref<platform::sdk::ISDKContext> sdkContext,
                                                     Ref<app::common::IDeviceManager> deviceManager)
    : _achievementModel(std::move(achievementModel)), _sdkContext(std::move(sdkContext)),
      _deviceManager(std::move(deviceManager)),
      _numberOfGames(int(_sdkContext->model()->element()->elementProgressions().size())),
      _hasProfileVisited(_sdkContext->cacheManager()->has(visitedKey())) {
    // Other numbers of games get no preset, and getBoxPosition() then returns nullopt.
    if (_numberOfGames == 3)
        _boxPositions = {{1, {115, 425}}, {2, {405, 425}}, {3, {695, 425}}};
    else if (_numberOfGames == 2)
        _boxPositions = {{1, {266, 425}}, {2, {532, 425}}};
}

int RewardDashboardParameters::getGameElementId(int game) const {
    const QString property = "elementIdGame" + QString::number(game);
    if (!_sdkContext->config()->has(property))
        throw Error("getGameElementId() no " + property + " in context-config.xml !");
    return _sdkContext->config()->getString(property).toInt();
}

std::optional<QPointF> RewardDashboardParameters::getBoxPosition(int game) const {
    const auto found = _boxPositions.find(game);
    return found == _boxPositions.end() ? std::nullopt : std::optional(found->second);
}

// False changes only the field: a stored mark stays, and the next object built for this child
// starts as visited.
void RewardDashboardParameters::setHasProfileVisited(bool visited) {
    _hasProfileVisited = visited;
    if (visited)
        _sdkContext->cacheManager()->set(visitedKey(), true);
}

// Call it last: getGameElementId() and setHasProfileVisited(true) go through _sdkContext, which is
// null afterwards.
void RewardDashboardParameters::destroy() {
    _achievementModel.reset();
    _sdkContext.reset();
    _boxPositions.clear();
}

QString RewardDashboardParameters::visitedKey() const {
    return "reward-dashboard-profile-visited-" + _sdkContext->session()->profileToken()->token();
}

}  // namespace tidewheel::razover
