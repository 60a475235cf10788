/*
 * Loads single assets by file extension, and runs a list of them over a small pool of loaders. A
 * loader marks itself busy, waits for its source to complete or fail, stores the result in the
 * shared map and reports LOAD_NEXT. The queue takes that report as its cue to start more items, or
 * to finish once none is waiting or in flight. A failed asset is logged and counts as done, so it
 * does not hold up the rest.
 */
#include "appbase/moxcommon/asset/AssetLoader.h"

#include "core/core/Log.h"
#include "core/net/UrlLoader.h"
#include "stage/clip/Loader.h"
#include "stage/display/DisplayObject.h"
#include "stage/sound/Sound.h"

#include <QScopedValueRollback>

namespace tidewheel::moxcommon {
namespace {

constexpr Logger logger("AssetLoader");

}  // namespace

const QString& AssetItem::extension() const {
    // "img/A.PNG" gives "png" and "$logo" gives "$". A url without a dot gives the whole url,
    // which load() then treats as unknown.
    if (!_extension)
        _extension = _url.startsWith(REFERENCE) ? REFERENCE : _url.section('.', -1).toLower();
    return *_extension;
}

void AssetLoader::load(Ref<IAssetItem> item, Ref<AssetMap> map) {
    _busy = true;
    _asset = std::move(item);
    _map = std::move(map);

    const QString extension = _asset->extension();
    if (extension == "mp3")
        return loadSound();
    if (extension == "xml")
        return loadXml();
    if (QStringList{"jpg", "jpeg", "png", "clip"}.contains(extension))
        return loadImage();
    if (extension != AssetItem::REFERENCE)
        logger.debug("load Unknown file type: {0}", extension);
    processQueue();
}

void AssetLoader::destroy() {
    stopAwaiting();
    _asset = nullptr;
    _map = nullptr;
}

void AssetLoader::loadSound() {
    const auto sound = make<Sound>(_asset->url());
    await(sound);
    _map->set(_asset->id(), sound);
}

void AssetLoader::loadImage() {
    const auto loader = make<Loader>();
    // Listening starts before load(), so that an end reported inside that call is not missed.
    await(loader);
    loader->load(_asset->url());
}

void AssetLoader::loadXml() {
    const auto loader = make<UrlLoader>();
    await(loader);
    loader->load(_asset->url());
}

void AssetLoader::await(Ref<EventDispatcher> source) {
    stopAwaiting();
    _source = std::move(source);
    _source->addEventListener(Event::COMPLETE, this, &AssetLoader::onLoadComplete);
    _source->addEventListener(ErrorEvent::IO_ERROR, this, &AssetLoader::onIoError);
}

void AssetLoader::onLoadComplete(const Event& event) {
    // The local reference keeps the source alive while its result is read. A sound matches neither
    // branch below, as loadSound() has already stored it.
    const auto source = stopAwaiting();
    try {
        if (const auto loader = as<Loader>(source))
            _map->set(_asset->id(), loader->content());
        else if (const auto file = as<UrlLoader>(source))
            _map->set(_asset->id(), make<XmlAsset>(file->data()));
    } catch (const Error&) {
        // Content that cannot be stored or parsed counts as a failed load. Returning here keeps
        // LOAD_NEXT from being sent twice.
        return onIoError(event);
    }
    processQueue();
}

void AssetLoader::onIoError(const Event& event) {
    stopAwaiting();
    // Null when onLoadComplete() passed its own event on; the logged text is then empty.
    const auto* failure = dynamic_cast<const ErrorEvent*>(&event);
    logger.debug("onIoError Error loading asset: {0} {1}", _asset->url(), failure ? failure->text() : QString());
    processQueue();
}

void AssetLoader::processQueue() {
    // Cleared before the report, because the queue looks for idle loaders while handling it.
    _busy = false;
    dispatchEvent(AssetLoaderEvent(AssetLoaderEvent::LOAD_NEXT));
}

Ref<EventDispatcher> AssetLoader::stopAwaiting() {
    if (_source)
        _source->removeEventListeners(this);
    return std::exchange(_source, nullptr);
}

void AssetQueue::processQueue() {
    // A loader may report inside its load(); the loop below then goes on by itself.
    if (_isProcessing)
        return;
    // Keeps the queue alive while loads are in flight, even if its owner lets go of it.
    _keepAlive.hold(this);
    // With eight items and a limit of six, items eight to three start at once; two and one follow
    // as loaders report.
    while (!_queuedAssets.isEmpty() && loadsInFlight() < MAX_CONCURRENT_LOADING) {
        const QScopedValueRollback processing(_isProcessing, true);
        allocateAssetLoader()->load(_queuedAssets.takeLast(), _assetMap);
    }
    if (!_queuedAssets.isEmpty() || loadsInFlight() > 0)
        return;
    // The reference moves to a local one, so the object outlives onQueueFinished() even if nobody
    // else holds it.
    const auto self = _keepAlive.release();
    onQueueFinished();
}

Ref<AssetLoader> AssetQueue::allocateAssetLoader() {
    if (const auto idle = std::ranges::find(_assetLoaders, false, &AssetLoader::busy); idle != _assetLoaders.end())
        return *idle;
    const Ref<AssetLoader> loader = createAssetLoader();
    loader->addEventListener(AssetLoaderEvent::LOAD_NEXT, this, &AssetQueue::processQueue);
    _assetLoaders.append(loader);
    return loader;
}

void AssetQueue::releaseLoaders() {
    const auto self = _keepAlive.release();
    _queuedAssets.clear();
    // Destroying a loader in mid-load leaves it marked busy, so it has to leave the list too, or
    // loadsInFlight() would go on counting it.
    for (const auto& loader : std::exchange(_assetLoaders, {}))
        loader->destroy();
}

int AssetQueue::loadsInFlight() const {
    return int(std::ranges::count_if(_assetLoaders, &AssetLoader::busy));
}

}  // namespace tidewheel::moxcommon
