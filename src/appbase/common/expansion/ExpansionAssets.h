#pragma once

// Reads assets out of the expansion archive. Outside archive mode both classes load as their bases do, except that
// the loader tries an address again without its leading "/".

#include "appbase/moxcommon/asset/XmlAssetManager.h"
#include "core/io/ZipArchive.h"

namespace tidewheel::app::common {

// Pictures, clips and XML come from memory; a sound is unpacked into ExpansionTempFolder, once a run.
class ExpansionAssetLoader : public moxcommon::AssetLoader {
public:
    enum class LoadEvents { Keep, PassOn };

    // The latest loader made decides for all whether they pass on COMPLETE and IO_ERROR.
    explicit ExpansionAssetLoader(LoadEvents events = LoadEvents::Keep) { _events = events; }

    // The archive of every expansion loader; null ends archive mode.
    static const Ref<ZipArchive>& zipFile() { return sharedArchive(); }
    static void setZipFile(Ref<ZipArchive> archive) { sharedArchive() = std::move(archive); }

    void load(Ref<moxcommon::IAssetItem> item, Ref<moxcommon::AssetMap> map) override;
    // The Sound or Loader of the last event that was passed on.
    const Ref<EventDispatcher>& loadedContent() const { return _loadedContent; }

private:
    static Ref<ZipArchive>& sharedArchive();

    void loadSound() override;
    void loadImage() override;
    void loadXml() override;
    void onLoadComplete(const Event& event) override;
    void onIoError(const Event& event) override;
    void passOn(const Event& event);

    static inline LoadEvents _events = LoadEvents::Keep;
    Ref<EventDispatcher> _loadedContent;
};

class ExpansionAssetManager : public moxcommon::XmlAssetManager {
public:
    // Which archive is opened. The expansion manager sets the first two.
    static inline QString appPackage;
    static inline QString obbVersionCode;
    static inline bool isUsingObb = false;

    // In archive mode, which every constructor sets for all, `xmlPath` is the name of an entry.
    ExpansionAssetManager(QString xmlPath, bool usingObb) : XmlAssetManager(std::move(xmlPath)) {
        isUsingObb = usingObb;
    }

    // In archive mode Event::COMPLETE follows the callback; both come inside the call once the archive is open.
    void initialize(Callback callback = {}) override;

private:
    Ref<moxcommon::AssetLoader> createAssetLoader() override;
    void readList(const Callback& callback);

    Ref<ZipArchive> _archive;
};

}  // namespace tidewheel::app::common
