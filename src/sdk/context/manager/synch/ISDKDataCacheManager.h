#pragma once

// A bulk cacher: fetches a set of answers while online and stores them where the service families look offline.

#include "core/core/EventDispatcher.h"

namespace tidewheel::platform::sdk {

class SDKDataCacheManagerEvent : public EventKind<SDKDataCacheManagerEvent> {
public:
    // The account's profile list is in the store, or its time limit has passed.
    static constexpr auto PROFILES_GET_ALL_CACHE_COMPLETED = "profilesGetAllCacheCompleted";
    // Ends every run, also one that had errors, was cancelled or timed out.
    static constexpr auto DATA_CACHE_COMPLETED = "dataCacheCompleted";
    static constexpr auto DATA_CACHE_FAILED = "dataCacheFailed";

    using EventKind::EventKind;
};

class ISDKDataCacheManager : public virtual EventDispatcher {
public:
    // Starts a run in place of one in progress. It may end inside the call.
    virtual void request() = 0;
    // Drops the run's unwritten answers and sends DATA_CACHE_COMPLETED.
    virtual void cancel() = 0;
    virtual bool processing() const = 0;
};

}  // namespace tidewheel::platform::sdk
