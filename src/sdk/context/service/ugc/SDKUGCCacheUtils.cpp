/*
 * Edits the stored list of states of one token in place. The values read from the cache are the
 * stored ones, not copies, so a change to a list is already in the cache, and what remains is to
 * set the entry again or flush. States are matched by uid and hash, definitions by uid alone.
 */
#include "sdk/context/service/ugc/SDKUGCCacheUtils.h"

#include "sdk/context/manager/cache/SDKCacheManagerUtils.h"
#include "sdk/context/service/Family.h"
#include "sdk/context/service/ugc/SDKUGCState.h"
#include "sdk/context/service/ugc/UGCAction.h"

namespace tidewheel::platform::sdk {

namespace {

using Field = SDKUGCStateProperty;

// The guest's list is noted, so that it can follow the guest to a real profile.
void store(ISDKCacheManager& cache, const QString& token, const Value& entry) {
    const QString key = SDKUGCCacheUtils::stateListKey(token);
    cache.set(key, entry);
    if (token == SDKGuestProfileToken::TOKEN)
        SDKCacheManagerUtils::addAnonymousKey(cache, key);
}

}  // namespace

QString SDKUGCCacheUtils::stateListKey(const QString& token) {
    return ISDKCacheManager::generateCacheKey(UGCAction::GET, token);
}

Value SDKUGCCacheUtils::storedStates(const ISDKCacheManager& cache, const QString& token) {
    return cache.get(stateListKey(token))[SDKUGCStateDataKey::STATES];
}

bool SDKUGCCacheUtils::sameIdentity(const Value& one, const Value& other) {
    // Both fields must agree: uid "a" with hash "h1" and uid "a" with hash "h2" are two entries.
    return !differIn(one, other, {Field::UID, Field::HASH});
}

void SDKUGCCacheUtils::addStatesToCache(ISDKCacheManager& cache, const QString& token, const Value& states) {
    for (const Value& state : states.items())
        addStateToCache(cache, token, state);
}

void SDKUGCCacheUtils::addStateToCache(ISDKCacheManager& cache, const QString& token, const Value& state) {
    const Value entry = entryWithList(cache, stateListKey(token), SDKUGCStateDataKey::STATES);
    replaceOrAppend(entry[SDKUGCStateDataKey::STATES], state,
                    [&](const Value& each) { return sameIdentity(each, state); });
    store(cache, token, entry);
}

void SDKUGCCacheUtils::removeStateFromCache(ISDKCacheManager& cache, const QString& token, const Value& state) {
    const Value states = storedStates(cache, token);
    const int index = indexOfItem(states, [&](const Value& each) { return sameIdentity(each, state); });
    if (index < 0)
        return;
    states.removeAt(index);
    // The list was shortened in place, so the entry need not be set again before the flush.
    cache.flush();
}

void SDKUGCCacheUtils::addStateDefinitionToCache(ISDKCacheManager& cache, const QString& token,
                                                 const Value& definition) {
    if (definition[SDKUGCStateDefinitionProperty::DATA].isNull())
        return;
    for (const Value& state : storedStates(cache, token).items()) {
        const Value definitions = state[Field::DEFINITIONS];
        // The uid field of states also fits definitions, since both spell it "uid". The hash is
        // not compared, so a definition that was given one meanwhile still replaces its older
        // record.
        const int index =
            indexOfItem(definitions, [&](const Value& each) { return each[Field::UID] == definition[Field::UID]; });
        if (index >= 0) {
            definitions.setAt(index, definition);
            // Sets the entry to itself: the change was made inside it, and store also notes the
            // key for the guest.
            store(cache, token, cache.get(stateListKey(token)));
            return;
        }
    }
}

}  // namespace tidewheel::platform::sdk
