#pragma once

// A child's rounds and rewards are saved into the stored answers first and reach the gateway later. An answer fetched
// in between lacks them, and storing it would set the child back; this tells such answers apart.

#include "sdk/context/manager/cache/ISDKCacheManager.h"

#include <map>

namespace tidewheel::platform::sdk {

class LocalPlayGuard {
public:
    explicit LocalPlayGuard(Ref<ISDKCacheManager> cache) : _cache(std::move(cache)) {}

    // To be called as a child's request starts; `key` is where its answer will go.
    void watch(const QString& key, const SDKServiceDefinition& definition, const QString& profileToken);
    // Whether the entry holds play that the gateway may not have had when it answered.
    bool isAheadOfGateway(const QString& key) const;

private:
    struct AtStart {
        Value entry;
        bool hadUnsentSaves;
    };

    Ref<ISDKCacheManager> _cache;
    std::map<QString, AtStart> _watched;
};

}  // namespace tidewheel::platform::sdk
