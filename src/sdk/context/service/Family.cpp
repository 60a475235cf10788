/*
 * Small steps that the families share when they answer from the store, queue a request for later
 * or edit a list of records in place.
 */
#include "sdk/context/service/Family.h"

namespace tidewheel::platform::sdk {

SDKCacheManagerParserResult answerWithEntry(const Value& entry, const QString& failureType) {
    return entry.isTruthy() ? SDKCacheManagerParserResult::answer(entry)
                            : SDKCacheManagerParserResult::failure(failureType);
}

QString missOf(const SDKServiceDefinition& definition) {
    return definition.action() + ' ' + SHARED_OBJECT_ERROR;
}

Value listOrNull(const std::optional<QStringList>& texts) {
    return texts ? Value::listOf(*texts) : nullptr;
}

void enqueue(ISDKCacheManager& cache, const ISDKSession& session, const SDKServiceDefinition& definition,
             const Value& request) {
    ServiceValues values;
    // The values are kept by position, in the order of parameterNames, so a parameter that the
    // request lacks still takes its place as null. The deep copy keeps later changes to the
    // request out of the queue.
    for (const QString& name : definition.parameterNames())
        values.push_back(request[name].orElse(nullptr).deepCopy());
    cache.addOfflineRequest(session.sessionId(), definition, values);
}

Value entryWithList(const ISDKCacheManager& cache, const QString& key, const QString& field) {
    const Value entry = cache.get(key);
    // A new record is not put into the cache here, so a caller that fills it must store it.
    return entry[field].isList() ? entry : Value::record({{field, Value::list()}});
}

int indexOfItem(const Value& list, const ItemTest& matches) {
    for (int index = 0; index < list.size(); ++index) {
        if (matches(list.at(index)))
            return index;
    }
    return -1;
}

Value findItem(const Value& list, const ItemTest& matches) {
    // Without a match the index is -1, for which the list gives an absent value.
    return list.at(indexOfItem(list, matches));
}

// The caller's own list changes, although it is passed as const.
void replaceOrAppend(const Value& list, const Value& item, const ItemTest& matches) {
    const int index = indexOfItem(list, matches);
    if (index < 0)
        list.append(item);
    else
        list.setAt(index, item);
}

}  // namespace tidewheel::platform::sdk
