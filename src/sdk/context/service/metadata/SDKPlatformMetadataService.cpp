#include "sdk/context/service/metadata/SDKPlatformMetadataService.h"

#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

namespace {

class ISDKMetadataServiceEventFactory : public ISDKServiceEventFactory {
public:
    void setFactory(Ref<ISDKMetadataFactory> factory) { _factory = std::move(factory); }

protected:
    Ref<ISDKMetadata> createMetadata(const Value& answer) {
        if (!_factory)
            _factory = make<SDKDynamicMetadataFactory>();
        return _factory->create((answer.has(METADATA_FIELD) ? answer[METADATA_FIELD] : answer).orElse(nullptr));
    }

private:
    Ref<ISDKMetadataFactory> _factory;
};

template <class Action, class RetrieveEvent, class SaveEvent>
class MetadataEventFactory : public ISDKMetadataServiceEventFactory {
public:
    Completion create(const BaseSDKDataServiceEvent& dataEvent) override {
        if (dataEvent.serviceDefinition() == Action::SAVE)
            return std::make_unique<SaveEvent>(SaveEvent::METADATA_SAVE_COMPLETED);
        return std::make_unique<RetrieveEvent>(RetrieveEvent::METADATA_RETRIEVE_COMPLETED,
                                               createMetadata(dataEvent.result()));
    }
};

using SDKPlatformAccountMetadataEventFactory =
    MetadataEventFactory<AccountMetadataAction, SDKAccountMetadataRetrieveEvent, SDKAccountMetadataSaveEvent>;
using SDKPlatformDeviceMetadataServiceEventFactory =
    MetadataEventFactory<DeviceMetadataAction, SDKDeviceMetadataRetrieveEvent, SDKDeviceMetadataSaveEvent>;

}  // namespace

void SDKPlatformBaseMetadataService::setFactory(Ref<ISDKMetadataFactory> factory) {
    _factory = std::move(factory);
    as<ISDKMetadataServiceEventFactory>(serviceEventFactory())->setFactory(_factory);
}

QString SDKPlatformBaseMetadataService::route(const SDKServiceDefinition&, const ServiceValues&) {
    if (session()->isWebMode())
        return onlineType();
    sdkLog().debug("{0} getDataServiceImpl {1}", logName(), SDKDataServiceType::DYNAMIC);
    return SDKDataServiceType::DYNAMIC;
}

bool SDKPlatformBaseMetadataService::cacheResult(const BaseSDKDataServiceEvent& dataEvent) {
    if (dataEvent.isOnline() && dataEvent.requestParams().has(METADATA_FIELD))
        dropSupersededKeys(*cacheManager(), dataEvent.serviceDefinition(), dataEvent.requestParams());
    return BasePlatformService::cacheResult(dataEvent);
}

Ref<ISDKServiceEventFactory> SDKPlatformAccountMetadataService::createServiceEventFactory() {
    return make<SDKPlatformAccountMetadataEventFactory>();
}

Ref<ISDKServiceEventFactory> SDKPlatformDeviceMetadataService::createServiceEventFactory() {
    return make<SDKPlatformDeviceMetadataServiceEventFactory>();
}

}  // namespace tidewheel::platform::sdk
