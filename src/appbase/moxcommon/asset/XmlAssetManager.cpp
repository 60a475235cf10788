/*
 * Turns entries of an XML list into stored assets. initialize() must have read the list before
 * load() or loadGroup() can pick entries from it. enqueue() sends real assets to the load queue
 * and "$" references to a list of their own. When the queue is done, onQueueFinished() points the
 * references at the loaded objects, then runs the callback and sends the event. destroy() stops
 * the loaders and empties the map.
 */
#include "appbase/moxcommon/asset/XmlAssetManager.h"

#include "core/core/Error.h"
#include "core/net/UrlLoader.h"

namespace tidewheel::moxcommon {

void XmlAssetManager::initialize(Callback callback) {
    _assetMap = make<AssetMap>();
    // When initialize() is called again, the earlier loader must fall silent, or its late answer
    // could overwrite the newer list.
    if (_listLoader)
        _listLoader->removeEventListeners(this);

    const auto loader = make<UrlLoader>();
    _listLoader = loader;
    // The loader is captured by plain reference because it holds this listener; an owning capture
    // would make it keep itself alive.
    loader->addEventListener(Event::COMPLETE, this, [this, callback = std::move(callback), &file = *loader] {
        _assetXml = XmlElement::parse(file.data());
        if (callback)
            callback();
    });
    loader->addEventListener(ErrorEvent::IO_ERROR, this, [](const ErrorEvent& failure) {
        throw Error("Error initializing XmlAssetManager " + failure.text());
    });
    loader->load(_xmlPath);
}

void XmlAssetManager::load(const QStringList& ids, Callback callback) {
    requireList();
    _callBack = std::move(callback);
    const QList<XmlElement> listed = _assetXml.child("assets").descendants("asset");
    for (const QString& id : ids) {
        const auto asset = std::ranges::find(listed, id, [](const XmlElement& node) { return node.attribute("id"); });
        if (asset == listed.end())
            throw Error("AssetManager assetId: " + id + " not found!");
        if (!_assetMap->has(id))
            enqueue(*asset);
    }
    processQueue();
}

void XmlAssetManager::loadGroup(const QString& groupId, Callback callback) {
    const QList<XmlElement> assets = assetsOfGroup(groupId);
    _callBack = std::move(callback);
    // Unlike load(), this drops what is still queued and takes the whole group, including assets
    // the map already has.
    _queuedAssets.clear();
    for (const XmlElement& asset : assets)
        enqueue(asset);
    processQueue();
}

void XmlAssetManager::destroyAssets(const QStringList& ids) {
    if (!_assetMap)
        return;
    // An asset and its "$" references share one object, so releasing a bitmap under either id
    // takes the pixels from both.
    for (const QString& id : ids)
        _assetMap->release(id);
}

void XmlAssetManager::destroyAssetGroup(const QString& groupId) {
    for (const XmlElement& asset : assetsOfGroup(groupId))
        destroyAssets({asset.attribute("id")});
}

void XmlAssetManager::destroy() {
    // Keeps the manager alive to the end of this method, even if letting go of loaders or assets
    // drops the last other reference to it.
    const Ref<XmlAssetManager> self = this;
    releaseLoaders();
    if (const auto loader = std::exchange(_listLoader, nullptr))
        loader->removeEventListeners(this);
    // The member is null before the release starts, so a nested destroyAssets() returns at once.
    if (const auto assets = std::exchange(_assetMap, nullptr))
        assets->releaseAll();
    _xmlPath.clear();
    _assetXml = {};
    _callBack = nullptr;
    _referencesAssets.clear();
}

void XmlAssetManager::onQueueFinished() {
    for (const auto& reference : std::exchange(_referencesAssets, {})) {
        // mid(1) strips the "$": with url "$popup" and id "dialog", the object stored as "popup"
        // is stored as "dialog" too. A missing source adds nothing. References resolve in queued
        // order, so one that names another reference needs that one resolved earlier.
        if (const auto source = _assetMap->get(reference->url().mid(1)))
            _assetMap->set(reference->id(), source);
    }
    // Emptied before the call, so that a callback which starts the next load can set its own
    // callback without losing it.
    if (const Callback callback = std::exchange(_callBack, nullptr))
        callback();
    dispatchEvent(XmlAssetManagerEvent(XmlAssetManagerEvent::LOAD_COMPLETE));
}

void XmlAssetManager::requireList() const {
    if (!_assetXml)
        throw Error("AssetManager not initialized, please call initialize() method");
}

const AssetMap& XmlAssetManager::map() const {
    requireList();
    return *_assetMap;
}

QList<XmlElement> XmlAssetManager::assetsOfGroup(const QString& groupId) const {
    requireList();
    QList<XmlElement> assets;
    for (const XmlElement& group : _assetXml.child("assets").children("group")) {
        // Groups that share an id are joined; an unknown id gives an empty list, not an error.
        if (group.attribute("id") == groupId)
            assets += group.descendants("asset");
    }
    return assets;
}

void XmlAssetManager::enqueue(const XmlElement& asset) {
    const auto item = make<AssetXml>(asset.attribute("id"), asset.text());
    (item->extension() == AssetItem::REFERENCE ? _referencesAssets : _queuedAssets).append(item);
}

}  // namespace tidewheel::moxcommon
