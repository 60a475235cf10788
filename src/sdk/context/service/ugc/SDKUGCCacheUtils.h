#pragma once

// The list of states that the store keeps for each token. States and definitions are given as records.

#include "sdk/context/manager/cache/ISDKCacheManager.h"

namespace tidewheel::platform::sdk {

struct SDKUGCCacheUtils {
    static QString stateListKey(const QString& token);
    // The stored list itself; absent when there is none.
    static Value storedStates(const ISDKCacheManager& cache, const QString& token);
    // Whether two records, or a record and a request, have the same uid and hash.
    static bool sameIdentity(const Value& one, const Value& other);

    static void addStatesToCache(ISDKCacheManager& cache, const QString& token, const Value& states);
    // In place of the state with the same uid and hash, or else at the end.
    static void addStateToCache(ISDKCacheManager& cache, const QString& token, const Value& state);
    static void removeStateFromCache(ISDKCacheManager& cache, const QString& token, const Value& state);
    // In place of the first definition with the same uid, if there is one. A definition without data is ignored.
    static void addStateDefinitionToCache(ISDKCacheManager& cache, const QString& token, const Value& definition);
};

}  // namespace tidewheel::platform::sdk
