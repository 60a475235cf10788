#include "sdk/context/service/line/SDKPlatformLineService.h"

namespace tidewheel::platform::sdk {

void SDKPlatformLineService::getApplicationMetadata(const ISDKLineServiceMetadataFilter* filter) {
    const auto* byCategory = dynamic_cast<const ISDKLineServiceCategoryMetadataFilter*>(filter);
    callBusy(LineAction::GET_APPLICATION_METADATA,
             {applicationKey(), byCategory ? listOrNull(byCategory->categories()) : Value::list()});
}

QString SDKPlatformLineService::route(const SDKServiceDefinition& definition, const ServiceValues& values) {
    return isCacheServiceExpired(definition, definition.buildServiceParams(values)) ? SDKDataServiceType::DYNAMIC
                                                                                    : SDKDataServiceType::SOL;
}

bool SDKPlatformLineService::cacheResult(const BaseSDKDataServiceEvent& dataEvent) {
    if (isCacheable() && dataEvent.isAmf())
        setDateOfLastSynch(dataEvent.serviceDefinition(), dataEvent.requestParams());
    return FamilyService::cacheResult(dataEvent);
}

Ref<ISDKServiceEventFactory> SDKPlatformLineService::createServiceEventFactory() {
    using SDKPlatformLineServiceEventFactory = ListEventFactory<SDKLineGetMetadataEvent, ISDKLineApplication>;
    return make<SDKPlatformLineServiceEventFactory>(SDKLineGetMetadataEvent::LINE_GET_APPLICATION_METADATA_COMPLETED,
                                                    "applications", make<SDKLineApplicationFactory>());
}

}  // namespace tidewheel::platform::sdk
