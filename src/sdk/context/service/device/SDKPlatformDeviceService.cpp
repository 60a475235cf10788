#include "sdk/context/service/device/SDKPlatformDeviceService.h"

namespace tidewheel::platform::sdk {

namespace {

class SDKPlatformDeviceServiceEventFactory : public ISDKServiceEventFactory {
public:
    Completion create(const BaseSDKDataServiceEvent& dataEvent) override {
        const Value record = dataEvent.result()["registration"];
        return std::make_unique<SDKDeviceRegisterEvent>(SDKDeviceRegisterEvent::DEVICE_REGISTER_COMPLETED,
                                                        record.isNothing() ? nullptr : _factory->create(record));
    }

private:
    Ref<ISDKDeviceRegistrationFactory> _factory = make<SDKDeviceRegistrationFactory>();
};

}  // namespace

SDKCacheManagerParserResult SDKPlatformDeviceCacheManagerParser::format(ISDKCacheManager& cache,
                                                                        const SDKServiceDefinition& definition,
                                                                        const Value& request) {
    const Value applicationKey = request[RequestParameter::APPLICATION_KEY];
    const Value deviceKey = request[SDKDeviceRegistrationProperty::DEVICE_KEY];
    if (definition != DeviceAction::REGISTER || applicationKey.isNothing() || deviceKey.isNothing())
        return SDKCacheManagerParserResult::failure();
    return answerWithEntry(cache.get(cache.generateCacheKey(definition, applicationKey, deviceKey)), {});
}

QString SDKPlatformDeviceService::route(const SDKServiceDefinition& definition, const ServiceValues& values) {
    return cacheManager()->has(generateCacheKey(definition, values)) ? SDKDataServiceType::SOL
                                                                     : SDKDataServiceType::DYNAMIC;
}

void SDKPlatformDeviceService::dispatchSdkResultEvent(const SDKServiceCallEvent& event) {
    if (const auto* registered = dynamic_cast<const ISDKDeviceRegistrableEvent*>(&event)) {
        const auto& registration = registered->deviceRegistration();
        const QString key = registration ? registration->deviceTransformedKey() : QString();
        session()->setDeviceKey(key.isNull() ? std::nullopt : std::optional(key));
    }
    FamilyService::dispatchSdkResultEvent(event);
}

Ref<ISDKServiceEventFactory> SDKPlatformDeviceService::createServiceEventFactory() {
    return make<SDKPlatformDeviceServiceEventFactory>();
}

}  // namespace tidewheel::platform::sdk
