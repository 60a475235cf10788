#include "sdk/context/service/metadata/MetadataDataServices.h"

#include <algorithm>

namespace tidewheel::platform::sdk {

namespace {

// The values of a request that say whose metadata it is about.
Value ownerOf(const Value& request) {
    const Value owner = request.shallowCopy();
    owner.remove(METADATA_FIELD);
    return owner;
}

// A new record with the keys of both, the newer winning.
Value merged(const Value& older, const Value& newer) {
    const Value both = Value::record();
    for (const auto& [key, value] : older.members() + newer.members())
        both.set(key, value);
    return both;
}

std::optional<SDKServiceRequestCache> queuedSaveOfSameOwner(const ISDKCacheManager& cache,
                                                            const SDKServiceDefinition& save, const Value& request) {
    const Value owner = ownerOf(request);
    for (const auto& queued : cache.offlineRequests()) {
        if (queued.action() == save.action() && ownerOf(queued.params()) == owner)
            return queued;
    }
    return std::nullopt;
}

}  // namespace

SDKCacheManagerParserResult MetadataCacheManagerParser::format(ISDKCacheManager& cache,
                                                               const SDKServiceDefinition& definition,
                                                               const Value& request) {
    const QString key = cache.generateCacheKey(_retrieve, ownerOf(request));
    if (definition == _retrieve)
        return answerWithEntry(cache.get(key), SHARED_OBJECT_ERROR);

    const Value entry = cache.get(key).isRecord() ? cache.get(key) : Value::record();
    entry.set(METADATA_FIELD, merged(entry[METADATA_FIELD], request[METADATA_FIELD]));
    cache.set(key, entry);
    queue(cache, definition, request);
    return SDKCacheManagerParserResult::answer(Value::record({{"data", "SUCCESS"}}));
}

// The queue holds one save for each owner, which carries every key that is still unsent.
void MetadataCacheManagerParser::queue(ISDKCacheManager& cache, const SDKServiceDefinition& save,
                                       const Value& request) const {
    const auto earlier = queuedSaveOfSameOwner(cache, save, request);
    const Value params = request.shallowCopy();
    if (earlier)
        params.set(METADATA_FIELD, merged(earlier->params()[METADATA_FIELD], params[METADATA_FIELD]));
    enqueue(cache, *_session, save, params);
    if (earlier)
        cache.removeOfflineRequest(*earlier);
}

void dropSupersededKeys(ISDKCacheManager& cache, const SDKServiceDefinition& save, const Value& request) {
    const auto queued = queuedSaveOfSameOwner(cache, save, request);
    const Value unsent = queued ? queued->params()[METADATA_FIELD] : Value();
    if (!unsent.isRecord())
        return;
    for (const QString& key : request[METADATA_FIELD].keys())
        unsent.remove(key);
    if (unsent.keys().isEmpty())
        cache.removeOfflineRequest(*queued);
    else
        cache.flush();
}

}  // namespace tidewheel::platform::sdk
