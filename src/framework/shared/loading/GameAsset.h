#pragma once

// One line of a game's asset list, and a bundle that delivers several in one piece.

#include "appbase/moxcommon/asset/AssetMap.h"
#include "core/io/ZipArchive.h"
#include "framework/shared/sleepable/IGameSleepable.h"
#include "stage/clip/Loader.h"

namespace tidewheel::games::shared {

// By the first of these extensions that a source holds anywhere after its first character, in any letter case.
enum class AssetKind { Xml, Sound, Clip, Picture, Unknown };
AssetKind assetKindOf(const QString& source);

class GameAsset : public virtual Object {
public:
    // `src` is a path with an extension, or the name of a class in the ClassRegistry.
    GameAsset(QString id, QString src, bool isMandatory = true, bool autoextract = false)
        : _id(std::move(id)), _src(std::move(src)), _isMandatory(isMandatory), _autoextract(autoextract) {}

    const QString& id() const { return _id; }
    const QString& src() const { return _src; }
    // The failure of a mandatory asset ends its block; an optional one is skipped.
    bool isMandatory() const { return _isMandatory; }
    // For an entry of an archive: whether it is extracted as soon as the archive has arrived.
    bool autoextract() const { return _autoextract; }

private:
    QString _id;
    QString _src;
    bool _isMandatory;
    bool _autoextract;
};

using GameAssets = QList<Ref<GameAsset>>;

// What the class of a library bundle's XML or clip entry makes: the bytes of that file.
class EmbeddedFile : public Object {
public:
    explicit EmbeddedFile(QByteArray content) : bytes(std::move(content)) {}

    const QByteArray bytes;
};

// A ZIP archive, or a library: classes of the application named "<file name of src>_<entry id>" or "<entry id>".
class GameAssetBundle : public GameAsset, public virtual EventDispatcher, public virtual IDestroy {
public:
    static constexpr auto ZIP = "zip";
    static constexpr auto LIBRARY = "library";

    static constexpr auto ENTRIES_CREATED = "entriesCreated";

    // What follows the last "/".
    static QString extractName(const QString& path) { return path.section('/', -1); }

    GameAssetBundle(QString id, QString src, const QString& type, GameAssets assets)
        : GameAsset(std::move(id), std::move(src)), _type(type.toLower()), _assets(std::move(assets)) {}

    const QString& type() const { return _type; }
    // The entries that have not been picked.
    const GameAssets& assets() const { return _assets; }
    Ref<ZipArchive> zipFile() const { return _zipFile; }
    void setZipFile(Ref<ZipArchive> archive) { _zipFile = std::move(archive); }

    std::optional<QString> getIdFromFilename(const QString& name) const;
    // These two take the entries out of the list.
    std::optional<QString> pickFileNameFromId(const QString& id);
    GameAssets pickAutoExtractAssets();

    // Makes a library's entries, skipping those that fail, and then sends ENTRIES_CREATED.
    void createEntries(Ref<moxcommon::AssetMap> registry);
    void destroy() override;

private:
    struct PendingClip {
        QString id;
        QString src;
        QByteArray bytes;
    };

    void createEntry(const GameAsset& entry);
    void loadNextClip();

    QString _type;
    GameAssets _assets;
    Ref<ZipArchive> _zipFile;
    Ref<moxcommon::AssetMap> _registry;
    QList<PendingClip> _pendingClips;
    Ref<Loader> _loader;
};

}  // namespace tidewheel::games::shared
