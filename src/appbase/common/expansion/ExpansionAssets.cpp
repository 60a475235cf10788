/*
 * Serves assets from a zip archive held in memory, falling back to the base classes when there is
 * none. The manager opens the archive, reads the asset list from one of its entries and hands the
 * archive to the loaders through a slot that they all share. The loader then overrides the step
 * for each kind of asset. Errors thrown by these steps come back to load(), which tries another
 * address or moves the queue on.
 */
#include "appbase/common/expansion/ExpansionAssets.h"

#include "appbase/common/expansion/ExpansionSite.h"
#include "appbase/common/expansion/IExpansionManager.h"
#include "core/core/Log.h"
#include "stage/clip/Loader.h"

#include <QFileInfo>

namespace tidewheel::app::common {
namespace {

constexpr Logger logger("Expansion");

}  // namespace

Ref<ZipArchive>& ExpansionAssetLoader::sharedArchive() {
    static Immortal<Ref<ZipArchive>> archive;
    return *archive;
}

void ExpansionAssetLoader::load(Ref<moxcommon::IAssetItem> item, Ref<moxcommon::AssetMap> map) {
    logger.debug("[Expansion Asset Loader] - Load Asset : {0} {1}", item->url(), item->extension());
    try {
        AssetLoader::load(item, map);
    } catch (const Error& error) {
        logger.debug("[Expansion Asset Loader] - Can't load asset : {0} {1}", item->url(), error.message());
        // "/a/b.png" is tried again as "a/b.png". Each round removes one "/", so the recursion
        // ends, and an asset that still fails is skipped so that the queue goes on. The item keeps
        // the shortened address.
        if (!item->url().startsWith('/'))
            return processQueue();
        item->setUrl(item->url().mid(1));
        logger.debug("[Expansion Asset Loader] - Load Asset Again with new URL : {0}", item->url());
        load(item, map);
    }
}

void ExpansionAssetLoader::loadSound() {
    if (!zipFile())
        return AssetLoader::loadSound();
    const QString name = _asset->url();
    // The entry's name becomes part of a path on disk, so a name that leads out of the folder is
    // refused before anything is written.
    const auto unpacked = Files::pathInside(ExpansionTempFolder::path(), name);
    if (!unpacked || !zipFile()->has(name))
        throw Error("No such entry, or it would lie outside the temporary folder");
    // A file that is already there is used as it is, so a sound asked for twice is unpacked once.
    if (!QFileInfo(*unpacked).isFile() && !Files::write(*unpacked, zipFile()->read(name)))
        throw Error("It could not be unpacked");

    const auto sound = make<Sound>(Files::addressOf(*unpacked));
    await(sound);
    _map->set(_asset->id(), sound);
}

void ExpansionAssetLoader::loadImage() {
    if (!zipFile())
        return AssetLoader::loadImage();
    const QByteArray bytes = zipFile()->read(_asset->url());
    const auto loader = make<Loader>();
    await(loader);
    loader->loadBytes(bytes, _asset->url(), zipFile());
}

void ExpansionAssetLoader::loadXml() {
    if (!zipFile())
        return AssetLoader::loadXml();
    // The XML is complete as soon as it is read, with no load event to wait for, so the queue is
    // moved on by hand.
    _map->set(_asset->id(), make<moxcommon::XmlAsset>(zipFile()->read(_asset->url())));
    processQueue();
}

void ExpansionAssetLoader::onLoadComplete(const Event& event) {
    // The base finishes its own handling before outside listeners hear of the event.
    AssetLoader::onLoadComplete(event);
    passOn(event);
}

void ExpansionAssetLoader::onIoError(const Event& event) {
    logger.debug("********\n[Expansion Asset Loader] - IO Error : {0}\n********", _asset->url());
    AssetLoader::onIoError(event);
    // The base also comes here with the completion of an ill-formed file.
    if (event.type() == ErrorEvent::IO_ERROR)
        passOn(event);
}

void ExpansionAssetLoader::passOn(const Event& event) {
    if (_events == LoadEvents::Keep)
        return;
    // Set before the dispatch, so a listener can fetch the content through loadedContent().
    _loadedContent = event.target();
    dispatchEvent(event);
}

void ExpansionAssetManager::initialize(Callback callback) {
    if (!isUsingObb)
        return XmlAssetManager::initialize(std::move(callback));
    if (_archive)
        return readList(callback);
    // The captured reference keeps the manager alive until the posted call has run.
    Scheduler::post([self = Ref(this), callback = std::move(callback)] { self->readList(callback); });
}

void ExpansionAssetManager::readList(const Callback& callback) {
    // Each initialization starts with an empty map, so assets loaded earlier are no longer found
    // in it.
    _assetMap = make<moxcommon::AssetMap>();
    try {
        if (!_archive) {
            const QString path = ExpansionFile{appPackage, obbVersionCode}.localPath();
            _archive = make<ZipArchive>(Files::read(path).value_or(QByteArray()));
            ExpansionAssetLoader::setZipFile(_archive);
        }
        logger.debug("[Expansion Asset Manager] - OBB Complete : {0} {1}", _archive->names().size(), _xmlPath);
        _assetXml = XmlElement::parse(_archive->read(_xmlPath));
    } catch (const Error& error) {
        // The log keeps the exact cause, while the caller gets one general error. Neither the
        // callback nor COMPLETE follows.
        logger.error("{0}", error.message());
        throw Error("[Expansion Asset Manager] - Error initializing Asset Manager");
    }
    // Outside the try block, so an error thrown by the callback is not reported as a failed
    // initialization.
    if (callback)
        callback();
    dispatchEvent(Event(Event::COMPLETE));
}

Ref<moxcommon::AssetLoader> ExpansionAssetManager::createAssetLoader() {
    if (!isUsingObb)
        return XmlAssetManager::createAssetLoader();
    // The slot is shared, so another manager may have put its own archive there since this one was
    // opened.
    ExpansionAssetLoader::setZipFile(_archive);
    return make<ExpansionAssetLoader>();
}

}  // namespace tidewheel::app::common
