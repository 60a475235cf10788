#include "sdk/context/service/market/SDKMarketApplicationCacheUtils.h"

#include "sdk/context/service/Family.h"
#include "sdk/context/service/market/MarketAction.h"
#include "sdk/context/service/market/SDKMarketApplication.h"

#include <algorithm>

namespace tidewheel::platform::sdk {

namespace {

QString listKey(const QString& applicationKey) {
    return ISDKCacheManager::generateCacheKey(MarketAction::GET_APPLICATION_METADATA, applicationKey);
}

Value applicationKeyOf(const Value& record) {
    return record[SDKMarketApplicationProperty::APPLICATION][ApplicationProperty::HASH].orElse(nullptr);
}

Value filterKeysOf(const Value& request) {
    return request[SDKMarketDataKey::FILTER][SDKMarketMetadataFilterByApplication::FILTER_KEY];
}

bool passesFilter(const Value& record, const Value& keys) {
    if (keys.isAbsent())
        return true;
    const Value key = applicationKeyOf(record);
    return !key.isNull() && (!keys.isList() || keys.items().contains(key));
}

}  // namespace

void SDKMarketApplicationCacheUtils::addMarketApplicationToCache(ISDKCacheManager& cache, const QString& applicationKey,
                                                                 const Value& marketApplications) {
    if (marketApplications.isNothing())
        return;
    QList<Value> older = cache.get(listKey(applicationKey)).items();
    for (const Value& record : marketApplications.items()) {
        const auto replaced = std::find_if(older.begin(), older.end(), [&](const Value& each) {
            return applicationKeyOf(each) == applicationKeyOf(record);
        });
        if (replaced != older.end())
            older.erase(replaced);
    }
    cache.set(listKey(applicationKey), Value::listOf(marketApplications.items() + older));
}

bool SDKMarketApplicationCacheUtils::hasMarketApplicationForParameters(const ISDKCacheManager& cache,
                                                                       const QString& applicationKey,
                                                                       const Value& request) {
    const auto storedKeys = mapItems(cache.get(listKey(applicationKey)), applicationKeyOf);
    const QList<Value> requested = getRequestedApplicationKeysInParameters(applicationKey, request).items();
    return std::all_of(requested.begin(), requested.end(), [&](const Value& key) {
        return std::find(storedKeys.begin(), storedKeys.end(), key) != storedKeys.end();
    });
}

Value SDKMarketApplicationCacheUtils::getRequestedApplicationKeysInParameters(const QString& applicationKey,
                                                                              const Value& request) {
    return filterKeysOf(request).orElse(Value::list({applicationKey}));
}

SDKCacheManagerParserResult SDKPlatformMarketCacheManagerParser::format(ISDKCacheManager& cache,
                                                                        const SDKServiceDefinition& definition,
                                                                        const Value& request) {
    const Value entry = cache.get(cache.generateCacheKey(definition, request[SDKMarketDataKey::APPLICATION_KEY]));
    if (definition == MarketAction::GET_DEFINITION)
        return answerWithEntry(entry, SHARED_OBJECT_ERROR);
    if (definition != MarketAction::GET_APPLICATION_METADATA || !entry.isList())
        return SDKCacheManagerParserResult::failure(SHARED_OBJECT_ERROR);

    const Value records = entry.shallowCopy();
    records.removeIf([&](const Value& record) { return !passesFilter(record, filterKeysOf(request)); });
    return SDKCacheManagerParserResult::answer(Value::record({{SDKMarketDataKey::MARKET_APPLICATIONS, records}}));
}

}  // namespace tidewheel::platform::sdk
