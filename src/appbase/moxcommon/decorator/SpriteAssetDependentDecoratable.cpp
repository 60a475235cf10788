/*
 * Takes a set of decorators through a view's life. init() stores them, lets the asset-dependent
 * ones add their dependencies and then loads; the end of that load calls decorate(), which passes
 * the view to each decorator. Loops that call decorators walk a copy, so a decorator may change
 * the stored list meanwhile.
 */
#include "appbase/moxcommon/decorator/SpriteAssetDependentDecoratable.h"

#include "core/core/Error.h"

namespace tidewheel::moxcommon {

void SpriteAssetDependentDecoratable::init(const Decorators& decorators) {
    _decorators = decorators;
    for (const auto& decorator : decorators) {
        addSleepable(decorator);
        if (const auto dependent = as<IAssetDependentDecorator>(decorator))
            dependent->addDependencies(this);
    }
    // Comes last, since it may decorate at once and the decorators' dependencies must be known by
    // then.
    loadDependencies();
}

void SpriteAssetDependentDecoratable::start() {
    for (const auto& decorator : Decorators(_decorators))
        decorator->start();
}

Ref<AssetDependentBuilder> SpriteAssetDependentDecoratable::loadOnDemandAssets(const AssetItems& items) {
    if (!assetProvider())
        throw Error("loadOnDemandAsset() is only supported with AssetDependentProvider implementation");
    return build(items, assetProvider()->assetMap(), [this](const AssetDependentEvent& event) {
        dispatchEvent(event);
        onDemandeAssetsReceived(event.loadedAssets());
    });
}

void SpriteAssetDependentDecoratable::dispose() {
    // Emptying the member first keeps a nested or second dispose() from disposing a decorator
    // twice.
    for (const auto& decorator : std::exchange(_decorators, {})) {
        removeSleepable(decorator);
        decorator->dispose();
    }
    AssetDependent::dispose();
}

void SpriteAssetDependentDecoratable::decorate() {
    for (const auto& decorator : Decorators(_decorators))
        decorator->decorate(this, dispatcher());
    dispatchEvent(AssetDependentEvent(AssetDependentEvent::LOAD_FINISHED));
}

}  // namespace tidewheel::moxcommon
