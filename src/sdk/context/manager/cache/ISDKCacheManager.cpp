/*
 * Builds cache keys, the queue of requests kept for later and the lookup of stored answers on top
 * of the cache's plain get, set and clear. The queue is one list under CACHE_REQUEST_KEY, and an
 * SDKServiceRequestCache wraps a record of it. Removal compares the identity of these records, not
 * their content, so pass back requests obtained from the queue, not equal ones built anew.
 */
#include "sdk/context/manager/cache/ISDKCacheManager.h"

#include "sdk/context/service/profile/ProfileAction.h"
#include "sdk/utils/SDKLogger.h"
#include "sdk/utils/service/SDKError.h"

namespace tidewheel::platform::sdk {

// Sorts the texts of the values, so their order does not matter: "b" and "a" give the action, the
// separator and then " a | b |". A value without a text counts as "null". Changing this format
// would make entries stored under the old keys impossible to find.
QString ISDKCacheManager::cacheKey(const QString& action, const QList<Value>& values) {
    QStringList texts;
    const auto add = [&](const Value& value) { texts.append(value.textOr("null")); };
    // A lone record or a lone list is spread into its values. Member names are left out of the
    // key, so a record and a list with the same values match.
    if (values.size() == 1 && values.first().isRecord()) {
        for (const auto& member : values.first().members())
            add(member.value);
    } else {
        std::ranges::for_each(values.size() == 1 && values.first().isList() ? values.first().items() : values, add);
    }
    texts.sort();

    QString key = action + KEY_SEPARATOR;
    for (const QString& text : std::as_const(texts))
        key += ' ' + text + " |";
    return key;
}

// Searches the stored answer to GET_ALL for this account and sends no request. The result is -1
// when no profile in it carries the token.
int ISDKCacheManager::getProfileId(const QString& accountToken, const QString& profileToken) const {
    for (const Value& profile :
         get(generateCacheKey(ProfileAction::GET_ALL, accountToken))[ProfileDataKey::PROFILES].items()) {
        if (profile[ProfileProperty::ACCESS_TOKEN] == profileToken)
            return profile[ProfileProperty::ID].toInt();
    }
    return -1;
}

SDKServiceRequestCache ISDKCacheManager::addOfflineRequest(const QString& sessionId,
                                                           const SDKServiceDefinition& definition,
                                                           const ServiceValues& values) {
    sdkLog().info("addOfflineRequest() {0}", definition.action());
    SDKServiceRequestCache request(sessionId, definition.action(), definition.buildServiceParams(values));
    const Value stored = get(CACHE_REQUEST_KEY);
    // Anything but a list, such as nothing stored yet, starts a new queue.
    const Value queue = stored.isList() ? stored : Value::list();
    queue.append(request.record());
    set(CACHE_REQUEST_KEY, queue);
    return request;
}

// Two queued requests with equal action and parameters are still separate entries: removing one
// leaves the other.
void ISDKCacheManager::removeOfflineRequest(const std::vector<SDKServiceRequestCache>& requests) {
    QSet<const void*> leaving;
    for (const auto& request : requests)
        leaving.insert(request.record().identity());

    const Value queue = get(CACHE_REQUEST_KEY);
    // The list is changed in place. When nothing matched, the function returns without writing.
    if (!queue.isList() ||
        queue.removeIf([&](const Value& queued) { return leaving.contains(queued.identity()); }) == 0)
        return;
    // The stored list is already shorter, so a flush is enough; an emptied queue is cleared
    // altogether.
    if (queue.size() > 0)
        flush();
    else
        clearOfflineRequests();
}

std::vector<SDKServiceRequestCache> ISDKCacheManager::offlineRequests() const {
    std::vector<SDKServiceRequestCache> requests;
    for (const Value& queued : get(CACHE_REQUEST_KEY).items()) {
        // Entries that are not records cannot be wrapped and are passed over.
        if (queued.isRecord())
            requests.emplace_back(queued);
    }
    return requests;
}

std::vector<SDKServiceRequestCache> ISDKCacheManager::guestRequests() const {
    auto requests = offlineRequests();
    std::erase_if(requests, [](const auto& request) { return !request.isGuestRequest(); });
    return requests;
}

bool ISDKCacheManager::hasOfflineRequests() const {
    return get(CACHE_REQUEST_KEY).size() > 0;
}

void ISDKCacheManager::clearExceptUnsentPlay() {
    const Value unsent = Value::list();
    // Collected before clear(), which wipes the queue along with everything else. The requests
    // kept are those for which isChildsRequest() holds, in their old order.
    for (const auto& request : offlineRequests()) {
        if (request.isChildsRequest())
            unsent.append(request.record());
    }
    clear();
    // With nothing kept, no empty list is written.
    if (unsent.size() > 0)
        set(CACHE_REQUEST_KEY, unsent);
}

void ISDKCacheManager::storeAnswer(const QString& key, const Value& answer, const Value& requestParams) {
    // The parameters are written into the answer itself, so they come back with it on a later
    // get().
    answer.set(REQUEST_PARAMS, requestParams);
    set(key, answer);
}

SDKCacheManagerParserResult SDKCacheManagerParserResult::failure(const QString& type) {
    // An empty type gives a failure that carries no error record.
    return {type.isEmpty() ? Value() : SDKError::record(type), false};
}

SDKCacheManagerParserResult SDKCacheManagerParserResult::miss(const SDKServiceDefinition& definition) {
    return {SDKError::record(definition.action() + " SharedObjectError", "No Cache Entry for :" + definition.action()),
            false};
}

SDKCacheManagerParserResult SDKCacheManagerParserResult::lookUp(const ISDKCacheManager& cacheManager,
                                                                const SDKServiceDefinition& definition,
                                                                const Value& requestParams) {
    const QString key = ISDKCacheManager::generateCacheKey(definition, requestParams);
    // Asks has() first, so that an entry counts as found whatever its value is. The key must be
    // built from the same definition and parameters as when the answer was stored.
    return cacheManager.has(key) ? answer(cacheManager.get(key)) : miss(definition);
}

}  // namespace tidewheel::platform::sdk
