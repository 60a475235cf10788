#pragma once

// Key/value metadata that the platform keeps for the parent's account, and for this application on this device.

#include "sdk/context/service/metadata/MetadataDataServices.h"
#include "sdk/context/service/metadata/SDKMetadataEvents.h"

namespace tidewheel::platform::sdk {

class SDKPlatformBaseMetadataService : public BasePlatformService {
public:
    using BasePlatformService::BasePlatformService;

    virtual void retrieve() = 0;
    // Stores the keys of the record and leaves the others. Outside web mode it always completes.
    virtual void save(const Value& data) = 0;

    // What builds retrieved metadata. While it is null they are SDKDynamicMetadata.
    const Ref<ISDKMetadataFactory>& factory() const { return _factory; }
    void setFactory(Ref<ISDKMetadataFactory> factory);

protected:
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    bool cacheResult(const BaseSDKDataServiceEvent& dataEvent) override;
    virtual QString logName() const = 0;

private:
    Ref<ISDKMetadataFactory> _factory;
};

class SDKPlatformAccountMetadataService
    : public FamilyService<SDKPlatformAccountMetadataDataServiceFactory, SDKPlatformBaseMetadataService> {
public:
    using FamilyService::FamilyService;

    void retrieve() override { callBusy(AccountMetadataAction::RETRIEVE, {accountToken()}); }
    void save(const Value& data) override { callBusy(AccountMetadataAction::SAVE, {accountToken(), data}); }

protected:
    QString logName() const override { return "SDKPlatformAccountMetadataService"; }
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;
};

class SDKPlatformDeviceMetadataService
    : public FamilyService<SDKPlatformDeviceMetadataDataServiceFactory, SDKPlatformBaseMetadataService> {
public:
    using FamilyService::FamilyService;

    void retrieve() override { callBusy(DeviceMetadataAction::RETRIEVE, {applicationKey(), session()->deviceKey()}); }
    void save(const Value& data) override {
        callBusy(DeviceMetadataAction::SAVE, {applicationKey(), session()->deviceKey(), data});
    }

protected:
    QString logName() const override { return "SDKPlatformDeviceMetadataService"; }
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;
};

using ISDKAccountMetadataService = SDKPlatformAccountMetadataService;
using ISDKDeviceMetadataService = SDKPlatformDeviceMetadataService;

class SDKPlatformMetadataService : public SDKPlatformDynamicService {
public:
    SDKPlatformMetadataService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager)
        : _session(std::move(session)), _cacheManager(std::move(cacheManager)) {}

    Ref<ISDKAccountMetadataService> account() { return service<ISDKAccountMetadataService>(); }
    Ref<ISDKDeviceMetadataService> device() { return service<ISDKDeviceMetadataService>(); }

private:
    template <class Service>
    Ref<Service> service() {
        return obtain<Service>([this] { return make<Service>(_session, _cacheManager); });
    }

    Ref<ISDKSession> _session;
    Ref<ISDKCacheManager> _cacheManager;
};

using ISDKMetadataService = SDKPlatformMetadataService;

}  // namespace tidewheel::platform::sdk
