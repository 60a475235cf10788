#pragma once

// Keeps track of the store entries written for the guest, so that they can be handed to a real child or dropped.

#include "sdk/context/manager/cache/ISDKCacheManager.h"

namespace tidewheel::platform::sdk {

struct SDKCacheManagerKeyConstant {
    static constexpr auto GUEST_KEY = "guestKey";
};

struct SDKCacheManagerUtils {
    // Lists a store key that contains the guest profile marker.
    static void addAnonymousKey(ISDKCacheManager& cache, const QString& key);
    // Moves every listed entry to the key that has the child's token in place of the marker.
    static void replaceAnonymousKey(ISDKCacheManager& cache, const ISDKProfileToken& profileToken);
    // Drops every listed entry.
    static void removeAnonymousKey(ISDKCacheManager& cache);
    static bool hasAnonymousKey(const ISDKCacheManager& cache);
};

}  // namespace tidewheel::platform::sdk
