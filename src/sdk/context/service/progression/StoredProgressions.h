#pragma once

// One child's progress in all games, as the store keeps it: the answer of "progression.getForProfile" without a list
// of games, with one record for each round.

#include "sdk/context/manager/cache/ISDKCacheManager.h"

namespace tidewheel::platform::sdk {

class StoredProgressions {
public:
    StoredProgressions(ISDKCacheManager& cache, const QString& accountToken, const QString& profileToken);

    // The stored list itself; an empty one that belongs to nothing when there is none.
    Value records() const;
    // The stored record of a round, by its hash or, where that is known, its id. Absent when there is none.
    Value find(const QString& hash, const QString& roundId) const;
    // Stores the record as the only one of its round.
    void put(const Value& record, const QString& hash, const QString& roundId);

private:
    Value entry() const;

    ISDKCacheManager& _cache;
    QString _key;
};

}  // namespace tidewheel::platform::sdk
