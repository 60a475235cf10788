/*
 * Unpacks archive entries in sequence, driven by events. ZipExtractor::extractNext() loops while
 * decode() finishes on the spot, and leaves the loop when a sound or clip needs time; the listener
 * of that decoder then calls extractNext() again. BlockZipExtractor repeats the pattern one level
 * up, with one ZipExtractor for each bundle. Both hold themselves through _keepAlive while they
 * work, so a caller need not keep them.
 */
#include "framework/shared/loading/ZipExtractor.h"

#include "core/core/Clock.h"
#include "core/core/Error.h"
#include "core/core/Text.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/sound/MP3SoundEncoder.h"
#include "stage/display/DisplayObject.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKUtils;

void ZipExtractor::extractFromId(const QString& id) {
    if (const auto name = _bundle->pickFileNameFromId(id))
        return start({make<GameAsset>(id, *name)});
    SDKUtils::reportError("The bundle " + _bundle->id() + " has no entry " + id);
    // An empty start still leads to COMPLETE, so a listener is not left waiting for an unknown id.
    start({});
}

void ZipExtractor::start(const GameAssets& entries) {
    _entries += entries;
    // A pass is already under way and will reach the entries just appended; one COMPLETE then
    // covers them all.
    if (_keepAlive.isHeld())
        return;
    _keepAlive.hold(this);
    extractNext();
}

void ZipExtractor::extractNext() {
    while (!_entries.isEmpty()) {
        const auto entry = _entries.takeFirst();
        try {
            // False means that a decoder's listener will resume the loop. Going on here would
            // replace _decoder while it is still at work.
            if (!decode(*entry))
                return;
        } catch (const Error& error) {
            SDKUtils::reportError("Cannot extract " + entry->src() + ": " + error.message());
        }
    }
    // Released before the event, so a listener may start a new pass at once; `self` keeps this
    // object alive until the dispatch is over.
    const auto self = _keepAlive.release();
    _decoder = nullptr;
    dispatchEvent(ZipExtractorEvent(ZipExtractorEvent::COMPLETE));
}

bool ZipExtractor::decode(const GameAsset& entry) {
    const QString name = GameAssetBundle::extractName(entry.src());
    const Ref<ZipArchive> archive = _bundle->zipFile();
    if (!archive || !archive->has(name)) {
        SDKUtils::reportError("ZipEntry : " + entry.src() + " ID : " + entry.id() + " doesnt exist");
        return true;
    }
    switch (assetKindOf(name)) {
    case AssetKind::Sound:
        decodeSound(entry, archive->read(name));
        return false;
    case AssetKind::Clip:
        decodeClip(entry, archive->read(name));
        return false;
    case AssetKind::Xml:
        announce(entry.id(), make<moxcommon::XmlAsset>(archive->read(name)));
        return true;
    default:
        SDKUtils::reportError("Cannot extract " + name.toLower() + "(unsupported type)");
        return true;
    }
}

void ZipExtractor::decodeSound(const GameAsset& entry, const QByteArray& bytes) {
    const auto encoder = make<MP3SoundEncoder>();
    _decoder = encoder;
    // The id is captured by value because the entry may be gone when the sound arrives.
    encoder->addEventListener(MP3SoundEvent::COMPLETE, this, [this, id = entry.id()](const MP3SoundEvent& event) {
        announce(id, event.sound());
        extractNext();
    });
    encoder->loadBytes(bytes, entry.src());
}

void ZipExtractor::decodeClip(const GameAsset& entry, const QByteArray& bytes) {
    const auto loader = make<Loader>();
    _decoder = loader;
    loader->addEventListener(Event::COMPLETE, this, [this, id = entry.id()] {
        // Read through _decoder, since capturing `loader` would make the loader's own listener
        // hold it.
        announce(id, as<Loader>(_decoder)->content());
        extractNext();
    });
    // A failed clip brings no EXTRACTED, but the pass still moves on.
    loader->addEventListener(ErrorEvent::IO_ERROR, this, [this, source = entry.src()](const ErrorEvent& failure) {
        SDKUtils::reportError("Cannot extract " + source + ": " + failure.text());
        extractNext();
    });
    loader->loadBytes(bytes, GameAssetBundle::extractName(entry.src()), _bundle->zipFile());
}

void ZipExtractor::announce(const QString& id, Ref<Object> content) {
    dispatchEvent(ZipExtractorEvent(ZipExtractorEvent::EXTRACTED, id, std::move(content)));
}

void BlockZipExtractor::extract() {
    SDKUtils::trace(QString("[BlockZipExtractor] Starting bundle(s) extraction %1").arg(_bundles.size()));
    _keepAlive.hold(this);
    extractNext();
}

void BlockZipExtractor::extractNext() {
    if (_bundles.isEmpty()) {
        // As in ZipExtractor, `self` outlives the release until COMPLETE has been sent.
        const auto self = _keepAlive.release();
        dispatchEvent(BlockZipExtractorEvent(BlockZipExtractorEvent::COMPLETE));
        return;
    }
    const auto bundle = _bundles.takeFirst();
    const auto extractor = make<ZipExtractor>(bundle);
    extractor->addEventListener(ZipExtractorEvent::EXTRACTED, this, &EventDispatcher::dispatchEvent);
    // `start` is taken when the listener is added, just before the extraction begins. A span of
    // 1234.6 ms is rounded to 1235 and traced as 1.235 sec.
    extractor->addEventListener(ZipExtractorEvent::COMPLETE, this, [this, id = bundle->id(), start = Clock::now()] {
        const double seconds = std::round(Clock::now() - start) / 1000;
        SDKUtils::trace(substitute("[BlockZipExtractor] ZIP EXTRACT TIME {0} : {1} sec", {id, seconds}));
        // Sent after the bundle's last EXTRACTED and before the next bundle begins.
        dispatchEvent(BlockZipExtractorEvent(BlockZipExtractorEvent::BUNDLE_COMPLETE, id));
        extractNext();
    });
    extractor->extract();
}

}  // namespace tidewheel::games::shared
