/*
 * Reads the hints of one loop from the game's XML and turns them into sequences. The constructor
 * fills the queue, loadAssets() copies the current entry into _prepared and fetches the voices
 * that are not there yet, and after LOAD_COMPLETED getSequence() builds speaking clips from
 * _prepared and moves the queue on. Calling loadAssets() again before getSequence() prepares the
 * same hint again.
 */
#include "framework/shared/sequence/SequencesAssetLoop.h"

#include "framework/cubbyhub/SDKCursors.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sequence/SpeakingClip.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKCursors;

namespace {

QList<XmlElement> descendantsWithId(const XmlElement& parent, const QString& name, const QString& id) {
    QList<XmlElement> elements = parent.descendants(name);
    elements.removeIf([&](const XmlElement& element) { return element.attribute("id") != id; });
    return elements;
}

// Entries are named by "id", but assets and sounds by "ID". XML attribute names are
// case-sensitive, so the two cannot be swapped.
SequenceLoading readEntry(const XmlElement& element) {
    SequenceLoading entry{element.attribute("id"), {}};
    for (const XmlElement& asset : element.descendants("asset")) {
        GameAssets voices;
        for (const XmlElement& sound : asset.descendants("sound"))
            voices.append(make<GameAsset>(sound.attribute("ID"), sound.text(), false));
        entry.assetsSequence.push_back(
            {asset.attribute("ID"), asset.attribute("frame"), asset.attribute("event"), voices});
    }
    return entry;
}

}  // namespace

SequencesAssetLoop::SequencesAssetLoop(int level, const QString& loopId) {
    const XmlElement data = GameAssetsProxy::getAssetXML(GameAssetsProxy::DATA);
    // Level 0 takes the "base" elements whatever their id; level 3 takes the "level" elements
    // whose id is "3".
    const QList<XmlElement> screens =
        level == BASE_SCREEN ? data.descendants("base") : descendantsWithId(data, "level", QString::number(level));
    for (const XmlElement& screen : screens) {
        for (const XmlElement& loop : descendantsWithId(screen, "sequenceAssetLoop", loopId)) {
            for (const XmlElement& entry : loop.descendants("sequenceAsset"))
                _entries.addNode(readEntry(entry));
        }
    }
    if (_entries.isEmpty())
        throw Error("Can't find sequenceAssetLoop: " + loopId + "node in gameData.xml");
}

void SequencesAssetLoop::loadAssets() {
    if (_entries.isEmpty())
        return;
    _prepared = _entries.current();
    GameAssets missing;
    for (const SequenceAsset& asset : _prepared.assetsSequence)
        missing += asset.gameAssets;
    // A hint whose voices are all there, or that has none, is left with an empty list and
    // completes without a loader.
    missing.removeIf([](const Ref<GameAsset>& voice) { return GameAssetsProxy::getAsset(voice->id()) != nullptr; });
    if (missing.isEmpty()) {
        dispatchEvent(Event(LOAD_COMPLETED));
        return;
    }
    // The list keeps the loader referenced until onBlockLoaded() finds it by the event's target,
    // and lets destroy() detach from loads still running.
    _pendingLoads.push_back(GameAssetsProxy::getInstance()->loadAssets(missing));
    _pendingLoads.back()->addEventListener(BlockLoader::LOAD_COMPLETE, this, &SequencesAssetLoop::onBlockLoaded);
    SDKCursors::setCursor(SDKCursors::WAITING);
}

void SequencesAssetLoop::onBlockLoaded(const Event& event) {
    std::erase_if(_pendingLoads, [&](const Ref<BlockLoader>& block) { return block.get() == event.target(); });
    SDKCursors::resetCursor();
    dispatchEvent(Event(LOAD_COMPLETED));
}

Ref<Sequence> SequencesAssetLoop::getSequence(Clip* clip) {
    if (_entries.isEmpty())
        return nullptr;
    const auto sequence = make<Sequence>();
    for (const SequenceAsset& asset : _prepared.assetsSequence) {
        SpeakingClip::Voices voices;
        for (const Ref<GameAsset>& voice : asset.gameAssets)
            voices.push_back(GameAssetsProxy::getAssetSound(voice->id()));
        // An event name of at most one character is turned into an empty cue, which
        // Sequence::add() skips.
        sequence->add(make<SpeakingClip>(clip, asset.frame, voices),
                      {asset.event.size() > 1 ? asset.event : QString()});
    }
    // _prepared is a copy, so sequenceAssetId() still names this hint after the queue has moved
    // on.
    _entries.next();
    return sequence;
}

void SequencesAssetLoop::destroy() {
    // A pending load has set the waiting cursor, and onBlockLoaded() will no longer come to reset
    // it.
    if (!_pendingLoads.empty())
        SDKCursors::resetCursor();
    for (const Ref<BlockLoader>& block : std::exchange(_pendingLoads, {}))
        block->removeEventListeners(this);
    _entries.release();
}

}  // namespace tidewheel::games::shared
