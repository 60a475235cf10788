#pragma once

// The registry of everything a game has loaded, by id, and the queue of blocks that fill it: one runs at a time,
// highest priority first. docs/game-data.md describes the asset list that the ids come from.

#include "appbase/timer/ManagedTimer.h"
#include "framework/shared/loading/BlockLoader.h"
#include "framework/shared/loading/PriorityQueue.h"
#include "stage/clip/Clip.h"
#include "stage/display/Bitmap.h"
#include "stage/sound/Sound.h"

namespace tidewheel::games::shared {

class GameAssetsProxy : public EventDispatcher {
    struct OnlyInstance {};

public:
    static constexpr int LOW_PRIORITY = BlockLoader::LOW_PRIORITY;
    static constexpr int NORMAL_PRIORITY = BlockLoader::NORMAL_PRIORITY;
    static constexpr int HIGH_PRIORITY = BlockLoader::HIGH_PRIORITY;

    // A GameEvent, sent when a block has ended, well or badly, and no other waits.
    static constexpr auto LOAD_COMPLETE = "LOAD_COMPLETE";
    static constexpr auto BUNDLE_EXTRACT_COMPLETE = "bundleExtractComplete";

    // The id of the game's asset list.
    static constexpr auto DATA = "data";
    static constexpr auto ON_DEMAND_ASSET_TAG = "onDemandAssets";

    static Ref<GameAssetsProxy> getInstance();

    // The registered object itself, not a copy; null when there is none, or it is of another kind.
    static Ref<Object> getAsset(const QString& id) { return registry().get(id); }
    static Ref<Sound> getAssetSound(const QString& id) { return registry().get<Sound>(id); }
    static Ref<Bitmap> getAssetBitmap(const QString& id) { return registry().get<Bitmap>(id); }
    static Ref<Clip> getAssetMC(const QString& id) { return registry().get<Clip>(id); }
    static XmlElement getAssetXML(const QString& id) { return registry().xml(id); }
    // Also disposes a bitmap's pixels.
    static void deleteAsset(const QString& id) { registry().release(id); }
    // Extracts what is left in every registered archive, and ends with BUNDLE_EXTRACT_COMPLETE.
    static void extractAssetsBundle();

    explicit GameAssetsProxy(OnlyInstance) {}

    // Nothing is loaded inside the call, so there is time to listen on the block.
    // destroyLevelAssets() releases the last list given with `isLevel`.
    Ref<BlockLoader> loadAssets(const GameAssets& assets, int priority = NORMAL_PRIORITY, bool isLevel = false);
    // Null when `xmlAsset` names no registered document.
    Ref<BlockLoader> loadOnDemandAssets(const QStringList& assetIds, const QString& xmlAsset = DATA,
                                        int priority = NORMAL_PRIORITY);

    // Both reach only the block that runs at that moment.
    void sleep();
    void wakeup();
    // Drops the blocks that wait; the running one goes on.
    void stopAll();
    void destroyLevelAssets();
    // Releases every asset. The next getInstance() gives a new, empty registry.
    void destroy();

private:
    static moxcommon::AssetMap& registry() { return *getInstance()->_registry; }

    void startMostUrgent();
    void onBlockEnd();
    Ref<BlockLoader> detachRunningBlock();
    void destroyAsset(const QString& id);

    Ref<moxcommon::AssetMap> _registry = make<moxcommon::AssetMap>();
    PriorityQueue<BlockLoader> _queue;
    Ref<BlockLoader> _runningBlock;
    Ref<timer::ManagedTimeoutTimer> _startTimer;
    std::optional<GameAssets> _levelAssets;
    Ref<EventDispatcher> _extractor;
};

}  // namespace tidewheel::games::shared
