/*
 * Finds and replaces the round records of one child inside a single cache entry. Reading and
 * writing both start from entry, which gives the whole stored answer, and put writes that answer
 * back after changing its list.
 */
#include "sdk/context/service/progression/StoredProgressions.h"

#include "sdk/context/service/Family.h"
#include "sdk/context/service/progression/ProgressionAction.h"
#include "sdk/context/service/progression/SDKProgression.h"

namespace tidewheel::platform::sdk {

namespace {

using Field = ProgressionProperty;

// Records name their round in different ways, depending on who wrote them.
bool belongsToRound(const Value& record, const QString& hash, const QString& roundId) {
    // An empty hash matches nothing; otherwise it could match a record whose own hash reads as
    // empty.
    const auto hasHash = [&](const Value& holder) { return !hash.isEmpty() && holder[Field::HASH].textOr() == hash; };
    return hasHash(record) || hasHash(record[Field::ELEMENT_PROGRESSION]) ||
           hasHash(record[Field::_ELEMENT_PROGRESSION]) ||
           (!roundId.isEmpty() && record[Field::ELEMENT_PROGRESSION_DEFINITION_ID].textOr() == roundId);
}

}  // namespace

// The key is worked out once, from the account and the child's id. The cache is held by reference
// and has to outlive this object.
StoredProgressions::StoredProgressions(ISDKCacheManager& cache, const QString& accountToken,
                                       const QString& profileToken)
    : _cache(cache), _key(cache.generateCacheKey(ProgressionAction::GET_FOR_PROFILE, accountToken,
                                                 cache.getProfileId(accountToken, profileToken), nullptr)) {}

Value StoredProgressions::records() const {
    return entry()[ProgressionDataKey::PROGRESSIONS];
}

Value StoredProgressions::find(const QString& hash, const QString& roundId) const {
    return findItem(records(), [&](const Value& each) { return belongsToRound(each, hash, roundId); });
}

void StoredProgressions::put(const Value& record, const QString& hash, const QString& roundId) {
    const Value stored = entry();
    // This is the list inside stored, not a copy, so the changes below reach the cache when stored
    // is set.
    const Value list = stored[ProgressionDataKey::PROGRESSIONS];
    const auto isOfRound = [&](const Value& each) { return belongsToRound(each, hash, roundId); };
    replaceOrAppend(list, record, isOfRound);
    // Drops what else matches the round, such as an old record found by id beside one found by
    // hash. The new record matches as well, and only the isSame test keeps it.
    list.removeIf([&](const Value& each) { return isOfRound(each) && !each.isSame(record); });
    _cache.set(_key, stored);
}

Value StoredProgressions::entry() const {
    return entryWithList(_cache, _key, ProgressionDataKey::PROGRESSIONS);
}

}  // namespace tidewheel::platform::sdk
