#pragma once

// Turns the entries of archive bundles into sounds, XML documents and clips, one at a time. An entry that is missing,
// damaged or of another kind is reported and skipped, so an extraction always ends.

#include "framework/shared/loading/GameAsset.h"

namespace tidewheel::games::shared {

class ZipExtractorEvent : public EventKind<ZipExtractorEvent> {
public:
    static constexpr auto EXTRACTED = "extracted";
    static constexpr auto COMPLETE = "complete";

    explicit ZipExtractorEvent(QString type, QString id = {}, Ref<Object> content = nullptr)
        : EventKind(std::move(type)), _id(std::move(id)), _content(std::move(content)) {}

    const QString& id() const { return _id; }
    Ref<Object> content() const { return _content; }

private:
    QString _id;
    Ref<Object> _content;
};

class ZipExtractor : public EventDispatcher {
public:
    explicit ZipExtractor(Ref<GameAssetBundle> bundle) : _bundle(std::move(bundle)) {}

    // Every entry left in the bundle's list.
    void extract() { start(_bundle->assets()); }
    // These two take their entries out of the list.
    void extractAuto() { start(_bundle->pickAutoExtractAssets()); }
    void extractFromId(const QString& id);

private:
    void start(const GameAssets& entries);
    void extractNext();
    // False when the content arrives later.
    bool decode(const GameAsset& entry);
    void decodeSound(const GameAsset& entry, const QByteArray& bytes);
    void decodeClip(const GameAsset& entry, const QByteArray& bytes);
    void announce(const QString& id, Ref<Object> content);

    Ref<GameAssetBundle> _bundle;
    GameAssets _entries;
    Ref<EventDispatcher> _decoder;
    KeepAlive _keepAlive;
};

class BlockZipExtractorEvent : public EventKind<BlockZipExtractorEvent> {
public:
    static constexpr auto COMPLETE = "complete";
    static constexpr auto BUNDLE_COMPLETE = "bundleComplete";

    explicit BlockZipExtractorEvent(QString type, QString bundleId = {})
        : EventKind(std::move(type)), _bundleId(std::move(bundleId)) {}

    const QString& bundleId() const { return _bundleId; }

private:
    QString _bundleId;
};

// Extracts several bundles in turn, and passes on each ZipExtractorEvent::EXTRACTED.
class BlockZipExtractor : public EventDispatcher {
public:
    explicit BlockZipExtractor(QList<Ref<GameAssetBundle>> bundles) : _bundles(std::move(bundles)) {}

    void extract();

private:
    void extractNext();

    QList<Ref<GameAssetBundle>> _bundles;
    KeepAlive _keepAlive;
};

}  // namespace tidewheel::games::shared
