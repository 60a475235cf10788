/*
 * Keeps one record of time stamps per action in the store, with a stamp per request inside it, and
 * judges by them whether a stored answer has grown too old. Reading and writing build both keys
 * the same way, so a change to either key orphans the stamps already kept.
 */
#include "sdk/context/service/StampedService.h"

#include "core/core/Clock.h"
#include "sdk/context/service/Family.h"

namespace tidewheel::platform::sdk {

namespace {

QString stampsKey(const SDKServiceDefinition& definition) {
    return StampedService::LAST_SYNCH_DATE_PREFIX + definition.action();
}

}  // namespace

std::optional<QDateTime> StampedService::getDateOfLastSynch(const SDKServiceDefinition& definition,
                                                            const Value& request) const {
    const Value stamp = cacheManager()->get(stampsKey(definition))[generateCacheKeyWithParameters(request)];
    return stamp.isDate() ? std::optional(stamp.toDate()) : std::nullopt;
}

QDateTime StampedService::setDateOfLastSynch(const SDKServiceDefinition& definition, const Value& request) {
    // The whole record is read, changed and written back, so that the stamps of the action's other
    // requests survive.
    Value stamps = cacheManager()->get(stampsKey(definition));
    if (!stamps.isRecord())
        stamps = Value::record();
    const QDateTime now = Clock::date();
    stamps.set(generateCacheKeyWithParameters(request), now);
    cacheManager()->set(stampsKey(definition), stamps);
    return now;
}

bool StampedService::isCacheServiceExpired(const SDKServiceDefinition& definition, const Value& request) const {
    const auto stamp = getDateOfLastSynch(definition, request);
    // With a limit of 1000 ms, a stamp 1000 ms old still counts as fresh and one of 1001 ms does
    // not.
    return !stamp || stamp->msecsTo(Clock::date()) > cacheExpirationTime();
}

QString StampedService::generateCacheKeyWithParameters(const Value& request) const {
    // Items a and b under application key K give K:a:b; in the other order they give K:b:a, a
    // separate stamp.
    QString key = request[RequestParameter::APPLICATION_KEY].toText();
    for (const Value& item : requestedItems(request).items())
        key += ':' + item.toText();
    return key;
}

}  // namespace tidewheel::platform::sdk
