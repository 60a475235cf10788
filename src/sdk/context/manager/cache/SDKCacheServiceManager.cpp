/*
 * Puts the cache interface on top of one ShareObjectData, logging each change without the secret
 * part of its key. Start-up is announced when the first write ends, well or badly, so a broken
 * disk does not hold up those who wait.
 */
#include "sdk/context/manager/cache/SDKCacheServiceManager.h"

#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

void SDKCacheServiceManager::initialize() {
    _data->addEventListener(ShareObjectDataEvent::INTIALIZE_COMPLETED, this,
                            &SDKCacheServiceManager::onFirstWriteEnded);
    _data->addEventListener(ShareObjectDataEvent::SAVE_ERROR, this, &SDKCacheServiceManager::onFirstWriteEnded);
    _data->init();
}

void SDKCacheServiceManager::onFirstWriteEnded() {
    // A failed first write announces; when a later write succeeds, INTIALIZE_COMPLETED arrives
    // here too and the flag keeps it silent.
    if (!std::exchange(_announced, true))
        dispatchEvent(SDKCacheManagerEvent(SDKCacheManagerEvent::CACHE_MANAGER_INITIALIZED));
}

void SDKCacheServiceManager::clear() {
    sdkLog().info("clear shared object");
    _data->clear();
}

void SDKCacheServiceManager::flush() {
    sdkLog().info("flush shared object");
    _data->save();
}

void SDKCacheServiceManager::set(const QString& key, const Value& value) {
    sdkLog().info("set shared object {0}", loggablePart(key));
    _data->setProperty(key, value);
}

void SDKCacheServiceManager::remove(const QString& key) {
    sdkLog().info("remove shared object {0}", loggablePart(key));
    _data->removeProperty(key);
}

// Only the wire name of a cache key: the rest of it, and any other key, may hold a token.
QString SDKCacheServiceManager::loggablePart(const QString& key) {
    // For "GET =>abc" the separator is at 3, which leaves "GET"; "guestKey" has none and gives an
    // empty text.
    const auto end = key.indexOf(KEY_SEPARATOR);
    return end < 0 ? QString() : key.left(end);
}

}  // namespace tidewheel::platform::sdk
