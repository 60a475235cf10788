#pragma once

// Loads one asset into a map, in the way that its extension calls for, and sends LOAD_NEXT when it is done, has failed
// or was skipped. A failure leaves no entry, except that a sound is stored at once and then plays nothing.

#include "appbase/moxcommon/asset/AssetMap.h"
#include "core/core/EventDispatcher.h"

namespace tidewheel::moxcommon {

class AssetItem : public Object {
public:
    // The extension of an item whose url is "$" and the id of another.
    static constexpr auto REFERENCE = "$";

    AssetItem(QString id, QString url) : _id(std::move(id)), _url(std::move(url)) {}

    const QString& id() const { return _id; }
    void setId(const QString& id) { _id = id; }
    const QString& url() const { return _url; }
    void setUrl(const QString& url) { _url = url; }
    // In lower case. Once asked for, it no longer follows the url.
    const QString& extension() const;

private:
    QString _id;
    QString _url;
    mutable std::optional<QString> _extension;
};

using IAssetItem = AssetItem;
using IEditableAssetItem = AssetItem;
using AssetItems = QList<Ref<AssetItem>>;

class AssetLoaderEvent : public EventKind<AssetLoaderEvent> {
public:
    static constexpr auto LOAD_NEXT = "loadNext";

    using EventKind::EventKind;
};

class AssetLoader : public EventDispatcher {
public:
    // Reports inside the call for a reference or an unknown extension.
    virtual void load(Ref<IAssetItem> item, Ref<AssetMap> map);
    bool busy() const { return _busy; }
    // The item of the present or the last load.
    Ref<IAssetItem> asset() const { return _asset; }
    // Nothing more is stored or reported.
    virtual void destroy();

protected:
    virtual void loadSound();
    virtual void loadImage();
    virtual void loadXml();
    // Has the two handlers below called when `source`, a Sound, Loader or UrlLoader, ends.
    void await(Ref<EventDispatcher> source);
    virtual void onLoadComplete(const Event& event);
    virtual void onIoError(const Event& event);
    // Reports.
    void processQueue();

    Ref<AssetMap> _map;
    Ref<IAssetItem> _asset;

private:
    Ref<EventDispatcher> stopAwaiting();

    Ref<EventDispatcher> _source;
    bool _busy = false;
};

// The base of whatever loads a list of items: from the last to the first, a few at a time, on loaders that it reuses.
class AssetQueue : public virtual EventDispatcher {
public:
    static inline int MAX_CONCURRENT_LOADING = 6;

protected:
    // Starts queued items, and calls onQueueFinished() when none is left or in flight: perhaps inside this call.
    void processQueue();
    virtual void onQueueFinished() = 0;
    // The first loader that is idle, or else a new one.
    Ref<AssetLoader> allocateAssetLoader();
    virtual Ref<AssetLoader> createAssetLoader() { return make<AssetLoader>(); }
    // Abandons the queue and the loads in flight.
    void releaseLoaders();

    AssetItems _queuedAssets;
    Ref<AssetMap> _assetMap;

private:
    int loadsInFlight() const;

    QList<Ref<AssetLoader>> _assetLoaders;
    bool _isProcessing = false;
    KeepAlive _keepAlive;
};

}  // namespace tidewheel::moxcommon
