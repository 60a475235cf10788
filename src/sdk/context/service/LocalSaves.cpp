/*
 * Merges the saved records and the answer's records into a new list, which then takes the place of
 * the answer's own.
 */
#include "sdk/context/service/LocalSaves.h"

#include "sdk/context/service/Family.h"

namespace tidewheel::platform::sdk {

void addLocalSaves(const BaseSDKDataServiceEvent& answer, const ISDKCacheManager& cache, const QString& field,
                   const std::function<QString(const Value&)>& identityOf) {
    // This must run before the answer is stored, or the key would no longer find the earlier
    // saves.
    const Value saved =
        cache.get(ISDKCacheManager::generateCacheKey(answer.serviceDefinition(), answer.requestParams()))[field];
    if (!saved.isList() || !answer.result().isRecord())
        return;

    // With A1 and B1 in the answer and B2 and C2 saved, the list becomes A1, B2, C2.
    const Value records = Value::listOf(answer.result()[field].items());
    for (const Value& record : saved.items())
        replaceOrAppend(records, record, [&](const Value& each) { return identityOf(each) == identityOf(record); });
    answer.result().set(field, records);
}

}  // namespace tidewheel::platform::sdk
