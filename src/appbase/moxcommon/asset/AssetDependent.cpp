/*
 * Turns a list of asset items into a provider that a view can query. The view's build() listens to
 * a new builder, which loads the items into a map and hands that map over in its closing event;
 * the view keeps the provider and then builds itself.
 */
#include "appbase/moxcommon/asset/AssetDependent.h"

#include "appbase/common/expansion/ExpansionAssets.h"

namespace tidewheel::moxcommon {

Ref<BitmapData> AssetDependentProvider::getAssetBitmapData(const QString& id) const {
    // An image may be stored as a bitmap or as bare pixel data, so both kinds are tried.
    if (const auto bitmap = getAssetBitmap(id))
        return bitmap->bitmapData();
    return _map->get<BitmapData>(id);
}

Ref<AssetDependentBuilder> AssetDependentBuilder::build(const AssetItems& items, Ref<AssetMap> map) {
    // With nothing to load, the queue finishes and lets go of itself inside processQueue(); this
    // reference keeps the builder alive until it is returned.
    const Ref<AssetDependentBuilder> self = this;
    // Loading empties the queue, so the full list is kept apart for the closing event.
    _loadedAssets = _queuedAssets = items;
    _assetMap = map ? map : make<AssetMap>();
    processQueue();
    return self;
}

void AssetDependentBuilder::onQueueFinished() {
    releaseLoaders();
    const auto provider = make<AssetDependentProvider>(std::exchange(_assetMap, nullptr));
    dispatchEvent(AssetDependentEvent(AssetDependentEvent::LOAD_FINISHED, provider, std::exchange(_loadedAssets, {})));
}

Ref<AssetLoader> ExpansionAssetDependentBuilder::createAssetLoader() {
    // Read whenever a loader is made; existing loaders keep their kind.
    if (_isUsingObb)
        return make<app::common::ExpansionAssetLoader>();
    return AssetDependentBuilder::createAssetLoader();
}

void AssetDependent::loadDependencies() {
    build(_assetDependencies, nullptr, [this](const AssetDependentEvent& event) {
        _assetProvider = event.assetProvider();
        onDependenciesLoaded();
    });
}

void AssetDependent::dispose() {
    // Done before the provider is destroyed, so that no load still under way can set a new one.
    _loads = make<EventDispatcher>();
    _assetDependencies.clear();
    if (const auto provider = std::exchange(_assetProvider, nullptr))
        provider->destroy();
}

Ref<AssetDependentBuilder> AssetDependent::build(const AssetItems& items, Ref<AssetMap> map,
                                                 std::function<void(const AssetDependentEvent&)> onFinished) {
    const Ref<AssetDependentBuilder> builder = createBuilder();
    const std::function<void(const AssetDependentEvent&)> guardedByThis = weakly(this, std::move(onFinished));
    builder->addEventListener(AssetDependentEvent::LOAD_FINISHED, _loads.get(), guardedByThis);
    return builder->build(items, std::move(map));
}

}  // namespace tidewheel::moxcommon
