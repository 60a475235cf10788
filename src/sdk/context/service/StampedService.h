#pragma once

// A service that notes when each request was last answered online, and trusts the stored answer only for so long.

#include "sdk/context/service/BasePlatformService.h"

namespace tidewheel::platform::sdk {

class StampedService : public BasePlatformService {
public:
    static constexpr auto LAST_SYNCH_DATE_PREFIX = "last-synch-date";

    using BasePlatformService::BasePlatformService;

    std::optional<QDateTime> getDateOfLastSynch(const SDKServiceDefinition& definition, const Value& request) const;

protected:
    QDateTime setDateOfLastSynch(const SDKServiceDefinition& definition, const Value& request);
    // True without a stamp, or with one that is older than the expiration time.
    virtual bool isCacheServiceExpired(const SDKServiceDefinition& definition, const Value& request) const;

    // In milliseconds.
    virtual qint64 cacheExpirationTime() const = 0;
    // The list that tells one request from another: its categories, or the apps that it asks about.
    virtual Value requestedItems(const Value& request) const = 0;

private:
    QString generateCacheKeyWithParameters(const Value& request) const;
};

}  // namespace tidewheel::platform::sdk
