#pragma once

// Registers this device with the platform, once: the key that comes back goes with every later call.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/SDKBaseDefinition.h"

namespace tidewheel::platform::sdk {

struct DeviceAction {
    static inline const SDKServiceDefinition REGISTER{"device.register", {"application_key", "device_key"}};
};

struct SDKDeviceRegistrationProperty {
    static constexpr auto ID = "id";
    static constexpr auto DEVICE_ID = "device_id";
    static constexpr auto DEVICE_KEY = "device_key";
    static constexpr auto DEVICE_TRANSFORMED_KEY = "device_transformed_key";
    static constexpr auto ACCESS_COUNTER = "access_counter";
    static constexpr auto CREATED_AT = "created_at";
    static constexpr auto UPDATED_AT = "updated_at";
};

class SDKDeviceRegistration : public SDKBaseDefinition {
    using Field = SDKDeviceRegistrationProperty;

public:
    using SDKBaseDefinition::SDKBaseDefinition;

    int id() const { return getPropertyAsInt(Field::ID); }
    QString deviceId() const { return getPropertyAsString(Field::DEVICE_ID); }
    QString deviceKey() const { return getPropertyAsString(Field::DEVICE_KEY); }
    // Becomes the session's device key.
    QString deviceTransformedKey() const { return getPropertyAsString(Field::DEVICE_TRANSFORMED_KEY); }
    int accessCounter() const { return getPropertyAsInt(Field::ACCESS_COUNTER); }
    std::optional<QDateTime> createdAt() const { return getPropertyAsDate(Field::CREATED_AT); }
    std::optional<QDateTime> updatedAt() const { return getPropertyAsDate(Field::UPDATED_AT); }
};

using ISDKDeviceRegistration = SDKDeviceRegistration;
using ISDKDeviceRegistrationFactory = IRecordFactory<ISDKDeviceRegistration>;
using SDKDeviceRegistrationFactory = RecordFactory<SDKDeviceRegistration>;

class SDKDeviceRegisterEvent : public CompletionEvent<SDKDeviceRegisterEvent, Ref<ISDKDeviceRegistration>> {
public:
    static constexpr auto DEVICE_REGISTER_COMPLETED = "deviceRegisterCompleted";

    using CompletionEvent::CompletionEvent;

    // Null when the answer held none.
    const Ref<ISDKDeviceRegistration>& deviceRegistration() const { return payload(); }
};

using ISDKDeviceRegistrableEvent = SDKDeviceRegisterEvent;

class SDKPlatformDeviceCacheManagerParser : public ISDKCacheManagerParser {
public:
    SDKCacheManagerParserResult format(ISDKCacheManager& cache, const SDKServiceDefinition& definition,
                                       const Value& request) override;
};

using SDKPlatformDeviceAmfDataService = BaseAmfDataService;
using SDKPlatformDeviceJsonDataService = BaseJsonDataService;
using SDKPlatformDeviceShareObjectDataService = StoreDataService<SDKPlatformDeviceCacheManagerParser>;
using SDKPlatformDeviceDynamicDataService =
    ChainDataService<SDKPlatformDeviceCacheManagerParser, ChainFailure::Last, Via::Store, Via::Online, Via::File>;
using SDKPlatformDeviceDataServiceFactory =
    DataServiceFactory<SDKPlatformDeviceDynamicDataService, SDKPlatformDeviceAmfDataService,
                       SDKPlatformDeviceJsonDataService, SDKPlatformDeviceShareObjectDataService>;

class SDKPlatformDeviceService : public FamilyService<SDKPlatformDeviceDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    // `deviceKey` is the device's own identifier.
    void register_(const QString& deviceKey) { callBusy(DeviceAction::REGISTER, {applicationKey(), deviceKey}); }

protected:
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    void dispatchSdkResultEvent(const SDKServiceCallEvent& event) override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;
};

using ISDKDeviceService = SDKPlatformDeviceService;

}  // namespace tidewheel::platform::sdk
