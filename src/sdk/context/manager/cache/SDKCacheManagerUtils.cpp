/*
 * Keeps the guest's store keys as a list in the store itself, beside the entries they name. The
 * list then drives either a move to a child's token or a plain removal, and both drop the list
 * too.
 */
#include "sdk/context/manager/cache/SDKCacheManagerUtils.h"

namespace tidewheel::platform::sdk {

namespace {

constexpr auto GUEST_KEY = SDKCacheManagerKeyConstant::GUEST_KEY;

}  // namespace

void SDKCacheManagerUtils::addAnonymousKey(ISDKCacheManager& cache, const QString& key) {
    const Value keys = cache.get(GUEST_KEY).isList() ? cache.get(GUEST_KEY) : Value::list();
    if (!keys.items().contains(key))
        keys.append(key);
    // A newly made list reaches the store only here; for a list already stored, which was changed
    // in place, this brings the flush.
    cache.set(GUEST_KEY, keys);
}

void SDKCacheManagerUtils::replaceAnonymousKey(ISDKCacheManager& cache, const ISDKProfileToken& profileToken) {
    if (profileToken.isGuest())
        return;
    // Copies come first and the old entries go afterwards. A listed key without an entry is
    // skipped.
    for (const Value& key : cache.get(GUEST_KEY).items()) {
        if (const Value entry = cache.get(key.toText()); !entry.isNothing())
            cache.set(SDKGuestProfileToken::replaceMarker(key.toText(), profileToken), entry);
    }
    removeAnonymousKey(cache);
}

void SDKCacheManagerUtils::removeAnonymousKey(ISDKCacheManager& cache) {
    const Value keys = cache.get(GUEST_KEY);
    if (!keys.isList())
        return;
    for (const Value& key : keys.items())
        cache.remove(key.toText());
    cache.remove(GUEST_KEY);
}

bool SDKCacheManagerUtils::hasAnonymousKey(const ISDKCacheManager& cache) {
    return cache.get(GUEST_KEY).size() > 0;
}

}  // namespace tidewheel::platform::sdk
