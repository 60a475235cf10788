/*
 * A wish to start can come before the view is decorated or while it sleeps, so start(), wakeup()
 * and decorate() all end in startIfWanted(), which acts once both conditions are met.
 */
#include "framework/razover/reward/RewardDashboard.h"

#include "framework/razover/reward/RewardAssetsConst.h"

namespace tidewheel::razover {

void RewardDashboard::init(const moxcommon::Decorators& decorators) {
    addDependency(
        make<moxcommon::AssetDependentItem>(RewardAssetsConst::BACKGROUND, "razover/reward/dashboard/background.clip"));
    SpriteAssetDependentDecoratable::init(decorators);
}

void RewardDashboard::start() {
    _isStartWanted = true;
    startIfWanted();
}

void RewardDashboard::wakeup() {
    SpriteAssetDependentDecoratable::wakeup();
    startIfWanted();
}

void RewardDashboard::decorate() {
    // Without a loaded background the decorators still run.
    if (const auto background = assetProvider()->getAssetClip(RewardAssetsConst::BACKGROUND))
        addChildAt(background, 0);
    SpriteAssetDependentDecoratable::decorate();
    _isDecorated = true;
    startIfWanted();
}

void RewardDashboard::startIfWanted() {
    // exchange() stands last, so the wish is used up only when the start goes ahead; a later
    // wakeup() then starts nothing twice.
    if (!_isDecorated || isSleeping() || !std::exchange(_isStartWanted, false))
        return;
    SpriteAssetDependentDecoratable::start();
    // Only now: the greeting depends on whether the child has been here before.
    _parameters->setHasProfileVisited(true);
}

}  // namespace tidewheel::razover
