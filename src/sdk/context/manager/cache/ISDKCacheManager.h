#pragma once

// The application's persistent store: cached answers, the offline queue and small records of its own.

#include "core/core/EventDispatcher.h"
#include "sdk/context/manager/cache/SDKServiceRequestCache.h"
#include "sdk/utils/service/SDKServiceDefinition.h"

namespace tidewheel::platform::sdk {

class SDKCacheManagerEvent : public EventKind<SDKCacheManagerEvent> {
public:
    static constexpr auto CACHE_MANAGER_INITIALIZED = "cacheManagerInitialized";

    using EventKind::EventKind;
};

// An implementation supplies the key/value operations; cache keys and the queue are built on them.
class ISDKCacheManager : public virtual EventDispatcher {
public:
    static constexpr auto CACHE_REQUEST_KEY = "offline_request";
    // The field under which a stored answer keeps the request that it answered.
    static constexpr auto REQUEST_PARAMS = "requestParams";

    // Sends CACHE_MANAGER_INITIALIZED once, whatever happens to the store.
    virtual void initialize() = 0;
    virtual void clear() = 0;
    virtual void flush() = 0;
    // The stored value itself: a list or record changed in place is changed in the store, and on disk after the next
    // flush. Absent for an unknown key.
    virtual Value get(const QString& key) const = 0;
    virtual bool has(const QString& key) const = 0;
    // Stores and flushes.
    virtual void set(const QString& key, const Value& value) = 0;
    virtual void remove(const QString& key) = 0;
    // The whole store as a record.
    virtual Value cacheData() const = 0;
    // In bytes, as written.
    virtual qint64 size() const = 0;

    // The key of an answer, whatever the order of the values: `generateCacheKey(GET, token, id)`. A single list
    // stands for its items and a single record for its fields' values; any other list is its items joined by ",".
    template <class... Values>
    static QString generateCacheKey(const SDKServiceDefinition& definition, const Values&... values) {
        return cacheKey(definition.action(), {Value(values)...});
    }
    // The same from the values of a call, each of which stays one value: the key that its request record gives.
    static QString generateCacheKey(const SDKServiceDefinition& definition, const ServiceValues& values) {
        return generateCacheKey(definition, definition.buildServiceParams(values));
    }

    // Stores an answer record together with the request that it answers.
    void storeAnswer(const QString& key, const Value& answer, const Value& requestParams);

    // The id of the child with that token in the account's cached profile list, or -1.
    int getProfileId(const QString& accountToken, const QString& profileToken) const;

    SDKServiceRequestCache addOfflineRequest(const QString& sessionId, const SDKServiceDefinition& definition,
                                             const ServiceValues& values);
    void removeOfflineRequest(const std::vector<SDKServiceRequestCache>& requests);
    void removeOfflineRequest(const SDKServiceRequestCache& request) { removeOfflineRequest(std::vector{request}); }
    // Oldest first. The list is a snapshot; the requests in it are live.
    std::vector<SDKServiceRequestCache> offlineRequests() const;
    std::vector<SDKServiceRequestCache> guestRequests() const;
    bool hasOfflineRequests() const;
    void clearOfflineRequests() { remove(CACHE_REQUEST_KEY); }
    // Empties the store but for the children's queued requests, which exist nowhere else until they are sent.
    void clearExceptUnsentPlay();

protected:
    // In a cache key, between the wire name and the request's values.
    static constexpr auto KEY_SEPARATOR = " =>";

private:
    static QString cacheKey(const QString& action, const QList<Value>& values);
};

using ISDKCacheServiceManager = ISDKCacheManager;

// What the store says to a request: the answer's data, or a failure record.
class SDKCacheManagerParserResult {
public:
    static SDKCacheManagerParserResult answer(Value data) { return {std::move(data), true}; }
    // Fails with the record {type}, or with no record at all.
    static SDKCacheManagerParserResult failure(const QString& type = {});
    // Fails with the wire name followed by " SharedObjectError".
    static SDKCacheManagerParserResult miss(const SDKServiceDefinition& definition);
    // The entry under the request's cache key, or a miss.
    static SDKCacheManagerParserResult lookUp(const ISDKCacheManager& cacheManager,
                                              const SDKServiceDefinition& definition, const Value& requestParams);

    const Value& result() const { return _result; }
    bool success() const { return _success; }

private:
    SDKCacheManagerParserResult(Value result, bool success) : _result(std::move(result)), _success(success) {}

    Value _result;
    bool _success;
};

using ISDKCacheManagerParserResult = SDKCacheManagerParserResult;

// A family's own reader of the store, for answers that do not lie under the plain cache key.
class ISDKCacheManagerParser : public virtual Object {
public:
    virtual SDKCacheManagerParserResult format(ISDKCacheManager& cacheManager, const SDKServiceDefinition& definition,
                                               const Value& requestParams) = 0;
};

}  // namespace tidewheel::platform::sdk
