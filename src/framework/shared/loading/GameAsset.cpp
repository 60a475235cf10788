/*
 * Derives an asset's kind from its source, and lets a bundle look up, hand out or create its
 * entries. For a library bundle, createEntries() makes instances of the application's classes,
 * stores those that are ready and queues embedded clips. loadNextClip() then loads the queue one
 * clip at a time and sends ENTRIES_CREATED when it is empty. An entry that fails is reported and
 * passed over, so the event still comes.
 */
#include "framework/shared/loading/GameAsset.h"

#include "core/core/ClassRegistry.h"
#include "core/core/Error.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "stage/display/DisplayObject.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKUtils;

AssetKind assetKindOf(const QString& source) {
    static constexpr std::pair<const char*, AssetKind> EXTENSIONS[] = {
        {".xml", AssetKind::Xml},     {".mp3", AssetKind::Sound},    {".clip", AssetKind::Clip},
        {".jpg", AssetKind::Picture}, {".jpeg", AssetKind::Picture}, {".png", AssetKind::Picture}};
    for (const auto& [extension, kind] : EXTENSIONS) {
        // The extension may stand anywhere after the first character, in any case: "a.PNG?v=2" is
        // a picture, while ".png" alone is Unknown. If several occur, the order of the table
        // decides, so "a.png.xml" is Xml.
        if (source.indexOf(extension, 1, Qt::CaseInsensitive) > 0)
            return kind;
    }
    return AssetKind::Unknown;
}

std::optional<QString> GameAssetBundle::getIdFromFilename(const QString& name) const {
    const auto entry = std::ranges::find(_assets, name, [](const auto& asset) { return extractName(asset->src()); });
    return entry == _assets.end() ? std::nullopt : std::optional((*entry)->id());
}

// Takes the entry out of the bundle, so asking again for an id that occurs once gives nothing.
std::optional<QString> GameAssetBundle::pickFileNameFromId(const QString& id) {
    const auto entry = std::ranges::find(_assets, id, &GameAsset::id);
    if (entry == _assets.end())
        return std::nullopt;
    return extractName(_assets.takeAt(entry - _assets.begin())->src());
}

GameAssets GameAssetBundle::pickAutoExtractAssets() {
    GameAssets picked;
    // The exchange empties _assets first, and the loop refills it with the entries not picked.
    // Both lists keep their order.
    for (const auto& entry : std::exchange(_assets, {}))
        (entry->autoextract() ? picked : _assets).append(entry);
    return picked;
}

void GameAssetBundle::createEntries(Ref<moxcommon::AssetMap> registry) {
    if (_type != LIBRARY)
        return;
    // Kept in a member because clips are stored later, from the loader's callbacks.
    _registry = std::move(registry);
    for (const auto& entry : std::as_const(_assets)) {
        try {
            createEntry(*entry);
        } catch (const Error& error) {
            SDKUtils::reportFatalError("Cannot create " + entry->id() + " of " + src() + ": " + error.message());
        }
    }
    loadNextClip();
}

void GameAssetBundle::destroy() {
    // With the queue emptied, no further clip can be begun.
    _pendingClips.clear();
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
}

void GameAssetBundle::createEntry(const GameAsset& entry) {
    // The bundle's name up to its first dot is put before the id. With the name "pack.lib" and the
    // id "star", "pack_star" is tried first and plain "star" is the fallback.
    const QString qualifiedName = extractName(src()).section('.', 0, 0) + '_' + entry.id();
    const Ref<Object> instance = ClassRegistry::create(ClassRegistry::has(qualifiedName) ? qualifiedName : entry.id());
    if (!instance)
        throw Error("the application has no such class");

    const AssetKind kind = assetKindOf(entry.src());
    const auto file = as<EmbeddedFile>(instance);
    // Embedded clip bytes must go through a Loader first, so they wait in the queue. XML is parsed
    // here, and other known kinds are stored as the instance itself.
    if (file && kind == AssetKind::Clip)
        _pendingClips.append({entry.id(), entry.src(), file->bytes});
    else if (file && kind == AssetKind::Xml)
        _registry->set(entry.id(), make<moxcommon::XmlAsset>(file->bytes));
    else if (kind != AssetKind::Unknown)
        _registry->set(entry.id(), instance);
}

void GameAssetBundle::loadNextClip() {
    if (_pendingClips.isEmpty()) {
        _loader = nullptr;
        dispatchEvent(Event(ENTRIES_CREATED));
        return;
    }
    // Clips are taken from the end: queued as a, b, c, they load as c, b, a.
    const PendingClip clip = _pendingClips.takeLast();
    _loader = make<Loader>();
    _loader->addEventListener(Event::COMPLETE, this, [this, id = clip.id] {
        _loader->registerClasses();
        _registry->set(id, _loader->content());
        loadNextClip();
    });
    // A clip that cannot be read is left out of the registry, and the next one follows.
    _loader->addEventListener(ErrorEvent::IO_ERROR, this, [this](const ErrorEvent& failure) {
        SDKUtils::reportError(failure.text());
        loadNextClip();
    });
    _loader->loadBytes(clip.bytes, clip.src);
}

}  // namespace tidewheel::games::shared
