#pragma once

// Loads assets, by id or by group, from a list like this one, where "$" refers to another asset:
//
//     <root><assets><group id="popups">
//       <asset id="popup">razover/expansion/popup.png</asset>
//       <asset id="dialog">$popup</asset>
//     </group></assets></root>
//
// An asset that fails is simply missing afterwards. Until the list has been read, what needs it throws Error.

#include "appbase/moxcommon/asset/AssetLoader.h"
#include "stage/clip/Clip.h"
#include "stage/display/Bitmap.h"
#include "stage/sound/Sound.h"

namespace tidewheel::moxcommon {

using AssetXml = AssetItem;

class XmlAssetManagerEvent : public EventKind<XmlAssetManagerEvent> {
public:
    static constexpr auto LOAD_COMPLETE = "loadComplete";

    using EventKind::EventKind;
};

class XmlAssetManager : public AssetQueue {
public:
    using Callback = std::function<void()>;

    explicit XmlAssetManager(QString xmlPath) : _xmlPath(std::move(xmlPath)) {}

    // Reads the list. A failure is an uncaught error, and the callback is not called.
    virtual void initialize(Callback callback = {});

    // Both end with the callback, which replaces that of a load under way, and then LOAD_COMPLETE.
    // load() skips what is loaded already, and throws Error for an id that is not listed.
    void load(const QStringList& ids, Callback callback = {});
    void loadGroup(const QString& groupId, Callback callback = {});

    // Bitmaps lose their pixels.
    void destroyAssets(const QStringList& ids);
    void destroyAssetGroup(const QString& groupId);
    virtual void destroy();

    // The stored object itself; null when there is none, or it is of another kind.
    Ref<Object> getAsset(const QString& id) const { return map().get(id); }
    Ref<Bitmap> getAssetBitmap(const QString& id) const { return map().get<Bitmap>(id); }
    Ref<Clip> getAssetClip(const QString& id) const { return map().get<Clip>(id); }
    Ref<Sound> getAssetSound(const QString& id) const { return map().get<Sound>(id); }
    XmlElement getAssetXML(const QString& id) const { return map().xml(id); }

protected:
    void onQueueFinished() override;

    QString _xmlPath;
    XmlElement _assetXml;
    Callback _callBack;

private:
    void requireList() const;
    const AssetMap& map() const;
    QList<XmlElement> assetsOfGroup(const QString& groupId) const;
    void enqueue(const XmlElement& asset);

    Ref<EventDispatcher> _listLoader;
    AssetItems _referencesAssets;
};

using IAssetManager = XmlAssetManager;

}  // namespace tidewheel::moxcommon
