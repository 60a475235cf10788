/*
 * Takes assets off the front of a list, fetches or creates them according to their source, and
 * puts the results into the registry under their ids. loadNext() begins an asset and loadCurrent()
 * chooses the way to get it. The outcome arrives, at once or through an event, in finishCurrent()
 * or fail(). Both lead back to loadNext(), except when a mandatory asset fails, which drops the
 * rest. _current says that an asset is in flight, and _source is what the block listens to
 * meanwhile.
 */
#include "framework/shared/loading/BlockLoader.h"

#include "core/core/ClassRegistry.h"
#include "core/core/Error.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/loading/CubbyHubLoaders.h"
#include "framework/shared/loading/ZipExtractor.h"
#include "stage/display/DisplayObject.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKLoader;
using cubbyhub::SDKLoaderEvent;
using cubbyhub::SDKUtils;
using cubbyhub::SleepAwareLoader;

// While an asset is in flight this just lifts the pause, as loadNext() begins nothing until
// _current is null. An empty list gives LOAD_COMPLETE at once.
void BlockLoader::start() {
    _isPaused = false;
    loadNext();
}

void BlockLoader::sleep() {
    // The flag outlasts the current loader: loadFile() reads it to put a loader made during sleep
    // to sleep as well.
    _isSleeping = true;
    if (const auto loader = as<SleepAwareLoader>(_source))
        loader->sleep();
}

void BlockLoader::wakeup() {
    _isSleeping = false;
    if (const auto loader = as<SleepAwareLoader>(_source))
        loader->wakeup();
}

void BlockLoader::stopAll() {
    // Keeps the block alive to the end of this function, since the hold taken in loadCurrent() may
    // be the last reference. No event is sent from here.
    const auto self = _keepAlive.release();
    if (const auto source = std::exchange(_source, nullptr)) {
        // Listeners go before the loader is destroyed, so that nothing it sends while closing gets
        // back here.
        source->removeEventListeners(this);
        if (const auto loader = as<SleepAwareLoader>(source))
            loader->destroy();
    }
    if (const auto bundle = as<GameAssetBundle>(_current))
        bundle->destroy();
    _current = nullptr;
    _assets.clear();
}

// A loop rather than a recursion, since classes of the application are made at once.
void BlockLoader::loadNext() {
    // An asset that is ready at once comes back here through finishCurrent() while the loop below
    // still runs. This inner call returns, and the loop takes the next asset: three classes in a
    // row need no nested loading.
    if (std::exchange(_isWalking, true))
        return;
    // finishCurrent() gives up the block's hold on itself during the loop, yet members are read
    // afterwards.
    const Ref<BlockLoader> self = this;
    while (!_isPaused && !_current && !_assets.isEmpty()) {
        _current = _assets.takeFirst();
        // A null entry in the list is skipped.
        if (_current)
            loadCurrent();
    }
    // A failure has cleared the flag, and has sent its own event.
    if (std::exchange(_isWalking, false) && !_isPaused && !_current)
        dispatchEvent(GameEvent(LOAD_COMPLETE));
}

void BlockLoader::loadCurrent() {
    // From here until finishCurrent() or stopAll() the block holds itself, so a caller may drop
    // its reference during a load.
    _keepAlive.hold(this);
    if (const auto bundle = as<GameAssetBundle>(_current))
        return loadBundle(bundle);

    switch (assetKindOf(_current->src())) {
    case AssetKind::Xml:
        return loadFile<CubbyHubURLLoader>([this](auto& file) { store(make<moxcommon::XmlAsset>(file.data())); });
    case AssetKind::Sound:
        return loadFile<CubbyHubSoundLoader>([this](auto& sound) { store(&sound); });
    case AssetKind::Clip:
    case AssetKind::Picture:
        return loadFile<SDKLoader>([this](auto& loader) {
            loader.registerClasses();
            store(loader.content());
        });
    case AssetKind::Unknown:
        // Without a known extension the source is taken as a class name. A null result and a
        // thrown Error both count as a failed load.
        try {
            if (const auto instance = ClassRegistry::create(_current->src()))
                return store(instance);
            reportAndFail("the application has no such class");
        } catch (const Error& error) {
            reportAndFail(error.message());
        }
    }
}

void BlockLoader::loadBundle(const Ref<GameAssetBundle>& bundle) {
    if (bundle->type() == GameAssetBundle::ZIP)
        return loadFile<CubbyHubURLLoader>([this, bundle](auto& file) { extract(bundle, file.data()); });
    if (bundle->type() != GameAssetBundle::LIBRARY)
        return reportAndFail("unknown bundle type " + bundle->type());
    // Source and listener must be in place before createEntries(): a library without clips to load
    // sends ENTRIES_CREATED inside that call.
    _source = bundle;
    bundle->addEventListener(GameAssetBundle::ENTRIES_CREATED, this, &BlockLoader::finishCurrent);
    bundle->createEntries(_registry);
}

void BlockLoader::extract(const Ref<GameAssetBundle>& bundle, const QByteArray& bytes) {
    bundle->setZipFile(make<ZipArchive>(bytes));
    // The bundle itself is registered too, with its archive already set, before its entries are
    // extracted.
    _registry->set(bundle->id(), bundle);

    const auto extractor = make<ZipExtractor>(bundle);
    // The download is over, so the extractor becomes the awaited source. finishCurrent() and
    // stopAll() then detach from it instead.
    _source->removeEventListeners(this);
    _source = extractor;
    extractor->addEventListener(ZipExtractorEvent::EXTRACTED, this, [this](const ZipExtractorEvent& event) {
        _registry->set(event.id(), event.content());
    });
    extractor->addEventListener(ZipExtractorEvent::COMPLETE, this, &BlockLoader::finishCurrent);
    extractor->extractAuto();
}

template <class FileLoader>
void BlockLoader::loadFile(std::function<void(FileLoader&)> onLoaded) {
    const auto loader = make<FileLoader>();
    _source = loader;
    loader->addEventListener(SDKLoaderEvent::ERROR, this, [this](const SDKLoaderEvent& event) { fail(event.error()); });
    // The loader is captured by plain reference: a Ref would let its own listener keep it alive.
    loader->addEventListener(SDKLoaderEvent::COMPLETE, this, [this, onLoaded, &loaded = *loader] {
        try {
            onLoaded(loaded);
        } catch (const Error& error) {
            reportAndFail(error.message());
        }
    });
    if (_isSleeping)
        loader->sleep();
    loader->load(SDKUtils::basePath() + _current->src());
}

void BlockLoader::store(Ref<Object> asset) {
    // The id must be read before finishCurrent() clears _current.
    _registry->set(_current->id(), std::move(asset));
    finishCurrent();
}

void BlockLoader::finishCurrent() {
    const auto self = _keepAlive.release();
    if (const auto source = std::exchange(_source, nullptr))
        source->removeEventListeners(this);
    // Cleared before loadNext(), whose loop runs only while no asset is current.
    _current = nullptr;
    loadNext();
}

// For the failures that no loader has reported.
void BlockLoader::reportAndFail(const QString& reason) {
    const QString text = "Cannot load " + _current->src() + ": " + reason;
    SDKUtils::reportError(text);
    fail(text);
}

// An optional asset loses whatever the registry had under its id, and the list goes on. A
// mandatory one ends the block: with _isWalking reset, a loadNext() still on the stack does not
// add LOAD_COMPLETE after LOAD_ERROR.
void BlockLoader::fail(const QString& reason) {
    if (!_current->isMandatory()) {
        _registry->remove(_current->id());
        return finishCurrent();
    }
    stopAll();
    _isWalking = false;
    SDKUtils::reportFatalError(reason);
    dispatchEvent(GameEvent(LOAD_ERROR));
}

}  // namespace tidewheel::games::shared
