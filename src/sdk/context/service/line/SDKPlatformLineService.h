#pragma once

// Which apps make up the product line. For an hour after a remoting answer the store repeats it; otherwise the
// gateway, the store and the shipped file are tried in turn.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/StampedService.h"
#include "sdk/context/service/line/SDKLineApplication.h"

namespace tidewheel::platform::sdk {

struct LineAction {
    static inline const SDKServiceDefinition GET_APPLICATION_METADATA{"line.getApplicationMetadata",
                                                                      {"application_key", "categories"}};
};

// The plain filter, which names no category of resources.
class SDKLineServiceMetadataFilter : public virtual Object {};

// The order matters: the same categories in another order are another request.
class SDKLineServiceCategoryMetadataFilter : public SDKLineServiceMetadataFilter {
public:
    explicit SDKLineServiceCategoryMetadataFilter(std::optional<QStringList> categories = {})
        : _categories(std::move(categories)) {}

    void addCategory(const QString& name) { _categories = _categories.value_or(QStringList()) << name; }
    const std::optional<QStringList>& categories() const { return _categories; }

private:
    std::optional<QStringList> _categories;
};

using ISDKLineServiceMetadataFilter = SDKLineServiceMetadataFilter;
using ISDKLineServiceCategoryMetadataFilter = SDKLineServiceCategoryMetadataFilter;

class SDKLineGetMetadataEvent : public CompletionEvent<SDKLineGetMetadataEvent, RefList<ISDKLineApplication>> {
public:
    static constexpr auto LINE_GET_APPLICATION_METADATA_COMPLETED = "lineApplicationGetMetadataCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKLineApplication>& lineApplications() const { return payload(); }
};

using SDKPlatformLineCacheManagerParser = StoredAnswerParser;
using SDKPlatformLineAmfDataService = BaseAmfDataService;
using SDKPlatformLineJsonDataService = BaseJsonDataService;
using SDKPlatformLineShareObjectDataService = StoreDataService<SDKPlatformLineCacheManagerParser>;
using SDKPlatformLineDynamicDataService =
    ChainDataService<SDKPlatformLineCacheManagerParser, ChainFailure::Last, Via::Online, Via::Store, Via::File>;
using SDKPlatformLineDataServiceFactory =
    DataServiceFactory<SDKPlatformLineDynamicDataService, SDKPlatformLineAmfDataService, SDKPlatformLineJsonDataService,
                       SDKPlatformLineShareObjectDataService>;

class SDKPlatformLineService : public FamilyService<SDKPlatformLineDataServiceFactory, StampedService> {
public:
    static constexpr qint64 DEFAULT_CACHE_EXPIRATION_TIME = 1000 * 60 * 60;

    using FamilyService::FamilyService;

    void getApplicationMetadata(const ISDKLineServiceMetadataFilter* filter = nullptr);

protected:
    qint64 cacheExpirationTime() const override { return DEFAULT_CACHE_EXPIRATION_TIME; }
    Value requestedItems(const Value& request) const override { return request["categories"]; }

    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    bool cacheResult(const BaseSDKDataServiceEvent& dataEvent) override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;
};

using ISDKLineService = SDKPlatformLineService;

}  // namespace tidewheel::platform::sdk
