#pragma once

// Lets a view declare the assets it depends on, have them loaded together, and then build itself from them.
// An asset that fails is simply missing: test what the provider gives.

#include "appbase/component/IDisposable.h"
#include "appbase/moxcommon/asset/AssetLoader.h"
#include "stage/clip/Clip.h"
#include "stage/display/Bitmap.h"
#include "stage/sound/Sound.h"

namespace tidewheel::moxcommon {

using AssetDependentItem = AssetItem;

// Hands out the loaded objects themselves; null when there is none under the id, or it is of another kind.
class AssetDependentProvider : public Object {
public:
    explicit AssetDependentProvider(Ref<AssetMap> map) : _map(std::move(map)) {}

    Ref<AssetMap> assetMap() const { return _map; }
    Ref<Bitmap> getAssetBitmap(const QString& id) const { return _map->get<Bitmap>(id); }
    Ref<Clip> getAssetClip(const QString& id) const { return _map->get<Clip>(id); }
    Ref<BitmapData> getAssetBitmapData(const QString& id) const;
    Ref<Sound> getSound(const QString& id) const { return _map->get<Sound>(id); }
    // Empties the map; bitmaps lose their pixels.
    void destroy() { _map->releaseAll(); }

private:
    Ref<AssetMap> _map;
};

using IAssetProvider = AssetDependentProvider;

class AssetDependentEvent : public EventKind<AssetDependentEvent> {
public:
    static constexpr auto LOAD_FINISHED = "loadFinished";

    explicit AssetDependentEvent(QString type, Ref<IAssetProvider> provider = nullptr, AssetItems loadedAssets = {})
        : EventKind(std::move(type)), _provider(std::move(provider)), _loadedAssets(std::move(loadedAssets)) {}

    Ref<IAssetProvider> assetProvider() const { return _provider; }
    // What was asked for, whether or not it arrived.
    const AssetItems& loadedAssets() const { return _loadedAssets; }

private:
    Ref<IAssetProvider> _provider;
    AssetItems _loadedAssets;
};

// Serves one load, which ends with AssetDependentEvent::LOAD_FINISHED.
class AssetDependentBuilder : public AssetQueue {
public:
    // Loads into `map`, or into a new one. Listen first: with nothing to load it finishes inside the call.
    Ref<AssetDependentBuilder> build(const AssetItems& items, Ref<AssetMap> map = nullptr);

private:
    void onQueueFinished() override;

    AssetItems _loadedAssets;
};

// Reads out of the expansion archive while that is in use.
class ExpansionAssetDependentBuilder : public AssetDependentBuilder {
public:
    static bool isUsingObb() { return _isUsingObb; }
    static void setUsingObb(bool isUsing) { _isUsingObb = isUsing; }

protected:
    Ref<AssetLoader> createAssetLoader() override;

private:
    static inline bool _isUsingObb = false;
};

// Sends "loadFinished" when its assets are in and it has built itself.
class IAssetDependent : public virtual EventDispatcher, public virtual component::IDisposable {
public:
    virtual void loadDependencies() = 0;
    virtual void addDependency(Ref<AssetDependentItem> item) = 0;
    // Loads more into the same provider; null where that is not offered.
    virtual Ref<AssetDependentBuilder> loadOnDemandAssets(const AssetItems& items) = 0;
    // Null until the first load has ended.
    virtual Ref<IAssetProvider> assetProvider() const = 0;
};

// The part of an IAssetDependent that is the same for all: its list, its provider, and the loads under way.
class AssetDependent : public virtual IAssetDependent {
public:
    void addDependency(Ref<AssetDependentItem> item) override { _assetDependencies.append(std::move(item)); }
    void loadDependencies() override;
    Ref<IAssetProvider> assetProvider() const override { return _assetProvider; }
    // Abandons the loads under way and destroys the provider.
    void dispose() override;

protected:
    virtual Ref<AssetDependentBuilder> createBuilder() const { return make<ExpansionAssetDependentBuilder>(); }
    virtual void onDependenciesLoaded() = 0;
    Ref<AssetDependentBuilder> build(const AssetItems& items, Ref<AssetMap> map,
                                     std::function<void(const AssetDependentEvent&)> onFinished);

private:
    AssetItems _assetDependencies;
    Ref<IAssetProvider> _assetProvider;
    // Owns the listeners on the builders, so that replacing it abandons them all.
    Ref<EventDispatcher> _loads = make<EventDispatcher>();
};

}  // namespace tidewheel::moxcommon
