/*
 * Joins the cache interface to a single ShareObjectData: reads pass straight through, changes are
 * logged on the way. The data object exists from construction but opens its store in `initialize`;
 * before that, reads find nothing and writes are dropped.
 */
#pragma once

// The local cache of a platform context, kept in the persistent store that is named after the application key.

#include "sdk/context/manager/cache/ISDKCacheManager.h"
#include "sdk/context/manager/cache/ShareObjectData.h"

namespace tidewheel::platform::sdk {

class SDKCacheServiceManager : public ISDKCacheServiceManager {
public:
    explicit SDKCacheServiceManager(const QString& name) : _data(make<ShareObjectData>(name)) {}

    void initialize() override;
    // Undoes the listening begun by `initialize`; a write that ends later announces nothing.
    void destroy() { _data->removeEventListeners(this); }

    void clear() override;
    void flush() override;
    Value get(const QString& key) const override { return _data->getProperty(key); }
    bool has(const QString& key) const override { return _data->hasProperty(key); }
    void set(const QString& key, const Value& value) override;
    void remove(const QString& key) override;
    Value cacheData() const override { return _data->cacheData(); }
    qint64 size() const override { return _data->size(); }

private:
    static QString loggablePart(const QString& key);
    void onFirstWriteEnded();

    Ref<ShareObjectData> _data;
    // Never reset, so a second `initialize` does not announce again.
    bool _announced = false;
};

}  // namespace tidewheel::platform::sdk
