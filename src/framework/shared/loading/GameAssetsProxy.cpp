/*
 * Feeds one shared registry of assets from a queue of loading blocks. loadAssets() queues a block
 * and sets a short timer if it may run now; startMostUrgent() then moves the front block into
 * _runningBlock, and onBlockEnd() goes on to the next one or sends LOAD_COMPLETE once the queue is
 * empty. The proxy listens on a block just while it sits in _runningBlock, and
 * detachRunningBlock() ends both together. Archives are unpacked apart from the queue by
 * extractAssetsBundle(), whose results land in the same registry.
 */
#include "framework/shared/loading/GameAssetsProxy.h"

#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/loading/ZipExtractor.h"

namespace tidewheel::games::shared {
namespace {

using cubbyhub::SDKUtils;

// Returns the slot itself by reference, so that getInstance() can fill it and destroy() can empty
// it.
Ref<GameAssetsProxy>& instance() {
    static Immortal<Ref<GameAssetsProxy>> instance;
    return *instance;
}

// The first match wins when an id is repeated. Without a match the result is an empty element,
// which the caller tests as false.
XmlElement findOnDemandAsset(const XmlElement& data, const QString& id) {
    for (const XmlElement& section : data.descendants(GameAssetsProxy::ON_DEMAND_ASSET_TAG)) {
        for (const XmlElement& asset : section.descendants("asset")) {
            if (asset.attribute("ID") == id)
                return asset;
        }
    }
    return {};
}

}  // namespace

Ref<GameAssetsProxy> GameAssetsProxy::getInstance() {
    if (!instance())
        instance() = make<GameAssetsProxy>(OnlyInstance());
    return instance();
}

void GameAssetsProxy::extractAssetsBundle() {
    GameAssetsProxy* const proxy = getInstance();
    QList<Ref<GameAssetBundle>> archives;
    for (const QString& id : registry().ids()) {
        if (const auto bundle = registry().get<GameAssetBundle>(id); bundle && bundle->type() == GameAssetBundle::ZIP)
            archives.append(bundle);
    }
    // With no archive the event goes out inside this call, so a caller has to listen before
    // calling.
    if (archives.isEmpty()) {
        SDKUtils::reportError("[GameAssetsProxy] extract() there is no GameAssetBundle be extracted");
        proxy->dispatchEvent(Event(BUNDLE_EXTRACT_COMPLETE));
        return;
    }

    const auto extractor = make<BlockZipExtractor>(archives);
    // Kept in a member so that destroy() can take the proxy's listeners off an extraction that
    // still runs.
    proxy->_extractor = extractor;
    extractor->addEventListener(ZipExtractorEvent::EXTRACTED, proxy, [proxy](const ZipExtractorEvent& event) {
        proxy->_registry->set(event.id(), event.content());
    });
    // A bundle leaves the registry after its entries have been announced, so a second extraction
    // does not find it again.
    extractor->addEventListener(
        BlockZipExtractorEvent::BUNDLE_COMPLETE, proxy,
        [proxy](const BlockZipExtractorEvent& event) { proxy->_registry->remove(event.bundleId()); });
    extractor->addEventListener(BlockZipExtractorEvent::COMPLETE, proxy,
                                [proxy] { proxy->dispatchEvent(Event(BUNDLE_EXTRACT_COMPLETE)); });
    extractor->extract();
}

Ref<BlockLoader> GameAssetsProxy::loadAssets(const GameAssets& assets, int priority, bool isLevel) {
    // The rewards bring no assets, and are queued while the level that they replace still has to release its own.
    if (isLevel && !assets.isEmpty())
        _levelAssets = assets;
    const auto block = make<BlockLoader>(assets, _registry, priority);
    _queue.push(block);
    // Otherwise the block just waits, and onBlockEnd() gets to it. With a NORMAL_PRIORITY block
    // running, a HIGH_PRIORITY one sets the timer and another NORMAL_PRIORITY one does not.
    if (!_runningBlock || _runningBlock->lessThan(*block))
        _startTimer = timer::setManagedTimeout(weakly(this, &GameAssetsProxy::startMostUrgent), 1);
    return block;
}

Ref<BlockLoader> GameAssetsProxy::loadOnDemandAssets(const QStringList& assetIds, const QString& xmlAsset,
                                                     int priority) {
    const XmlElement data = _registry->xml(xmlAsset);
    if (!data) {
        SDKUtils::reportFatalError("[GameAssetProxy] loadOnDemandAssets() xmlAsset is null");
        return nullptr;
    }
    GameAssets assets;
    // An id that is not found is reported and left out; the block is queued with the rest, even if
    // none remain.
    for (const QString& id : assetIds) {
        if (const XmlElement node = findOnDemandAsset(data, id))
            assets.append(make<GameAsset>(id, node.text()));
        else
            SDKUtils::reportError("[GameAssetProxy] loadOnDemandAssets() asset : " + id + "  not found in xml " +
                                  xmlAsset);
    }
    return loadAssets(assets, priority);
}

void GameAssetsProxy::sleep() {
    if (_runningBlock)
        _runningBlock->sleep();
}

void GameAssetsProxy::wakeup() {
    // The local reference keeps the block alive if _runningBlock changes during the call.
    if (const auto block = _runningBlock)
        block->wakeup();
}

void GameAssetsProxy::stopAll() {
    while (const auto block = _queue.shift())
        block->stopAll();
    if (_startTimer)
        _startTimer->clearTimeout();
}

void GameAssetsProxy::destroyLevelAssets() {
    stopAll();
    // Once detached, the end of this block no longer reaches onBlockEnd(), so it causes no
    // LOAD_COMPLETE.
    detachRunningBlock();
    if (!_levelAssets)
        return;
    SDKUtils::trace("[GameAssetsProxy] ==> destroyLevelAssets()");
    for (const auto& asset : std::as_const(*_levelAssets)) {
        if (asset)
            destroyAsset(asset->id());
    }
}

void GameAssetsProxy::destroy() {
    // Emptying instance() below may drop the last outside reference, and the members are still
    // needed after that.
    const Ref<GameAssetsProxy> self = this;
    SDKUtils::trace("[GameAssetsProxy] destroy()");
    if (const auto block = detachRunningBlock())
        block->destroy();
    // The extractor holds itself until it has finished, so letting go of it would not keep its
    // late results out of the registry.
    if (_extractor)
        _extractor->removeEventListeners(this);
    stopAll();
    if (instance() == this)
        instance() = nullptr;
    for (const QString& id : _registry->ids())
        destroyAsset(id);
}

void GameAssetsProxy::startMostUrgent() {
    // Checked again here because the queue may have changed since the timer was set.
    if (_queue.isEmpty() || (_runningBlock && !_runningBlock->lessThan(*_queue.first())))
        return;
    // The overtaken block goes behind waiting blocks of equal priority. If A runs, its equal B
    // waits and a more urgent C arrives, the order becomes C, B, A.
    if (const auto overtaken = detachRunningBlock()) {
        overtaken->pause();
        // Otherwise a block that slept would never be woken: only the running one is.
        overtaken->wakeup();
        _queue.push(overtaken);
    }
    const auto block = _runningBlock = _queue.shift();
    block->addEventListener(BlockLoader::LOAD_COMPLETE, this, &GameAssetsProxy::onBlockEnd);
    block->addEventListener(BlockLoader::LOAD_ERROR, this, &GameAssetsProxy::onBlockEnd);
    // Called again on a block that was overtaken earlier and has now come back to the front.
    block->start();
}

void GameAssetsProxy::onBlockEnd() {
    // An earlier listener of the block may have dropped it.
    if (!detachRunningBlock())
        return;
    if (_queue.isEmpty())
        dispatchEvent(GameEvent(LOAD_COMPLETE));
    else
        startMostUrgent();
}

Ref<BlockLoader> GameAssetsProxy::detachRunningBlock() {
    if (_runningBlock)
        _runningBlock->removeEventListeners(this);
    return std::exchange(_runningBlock, nullptr);
}

void GameAssetsProxy::destroyAsset(const QString& id) {
    // An asset that is not an IDestroy gives null here and is simply removed.
    if (const auto asset = _registry->get<IDestroy>(id))
        asset->destroy();
    _registry->remove(id);
}

}  // namespace tidewheel::games::shared
