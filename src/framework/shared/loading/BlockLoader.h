#pragma once

// Loads one list of assets into the registry, one at a time and in order. It ends with the GameEvent LOAD_COMPLETE,
// or LOAD_ERROR when a mandatory asset fails.

#include "framework/shared/events/GameEvent.h"
#include "framework/shared/loading/GameAsset.h"

namespace tidewheel::cubbyhub {
class SleepAwareLoader;
}

namespace tidewheel::games::shared {

class BlockLoader : public EventDispatcher {
public:
    static constexpr auto LOAD_COMPLETE = "LOAD_COMPLETE";
    static constexpr auto LOAD_ERROR = "LOAD_ERROR";

    static constexpr int LOW_PRIORITY = 0;
    static constexpr int NORMAL_PRIORITY = 1;
    static constexpr int HIGH_PRIORITY = 2;

    BlockLoader(GameAssets assets, Ref<moxcommon::AssetMap> registry, int priority = NORMAL_PRIORITY)
        : _assets(std::move(assets)), _registry(std::move(registry)), _priority(priority) {}

    // Starts, or goes on after a pause.
    void start();
    // The asset in flight still arrives; no other is begun.
    void pause() { _isPaused = true; }
    // Asleep, the block does not hear that its file has arrived, and so begins no other.
    void sleep();
    void wakeup();
    // For good: the rest of the list is dropped.
    void stopAll();
    void destroy() { stopAll(); }

    int getPriority() const { return _priority; }
    bool lessThan(const BlockLoader& other) const { return _priority < other._priority; }

private:
    void loadNext();
    void loadCurrent();
    void loadBundle(const Ref<GameAssetBundle>& bundle);
    void extract(const Ref<GameAssetBundle>& bundle, const QByteArray& bytes);
    // `onLoaded` may throw Error, which counts as a failed load.
    template <class FileLoader>
    void loadFile(std::function<void(FileLoader&)> onLoaded);
    void store(Ref<Object> asset);
    void finishCurrent();
    void reportAndFail(const QString& reason);
    void fail(const QString& reason);

    GameAssets _assets;
    Ref<moxcommon::AssetMap> _registry;
    int _priority;
    // The asset in flight, and the loader, bundle or extractor that is awaited for it.
    Ref<GameAsset> _current;
    Ref<EventDispatcher> _source;
    bool _isPaused = false;
    bool _isSleeping = false;
    bool _isWalking = false;
    KeepAlive _keepAlive;
};

}  // namespace tidewheel::games::shared
