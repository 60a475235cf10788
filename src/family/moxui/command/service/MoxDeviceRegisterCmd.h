#pragma once

// Finds the device's identifier and registers it, which gives the session the key that every later request carries.

#include "family/moxui/command/MoxServiceCmd.h"
#include "sdk/context/service/device/SDKPlatformDeviceService.h"

namespace tidewheel::moxui {

struct MoxDeviceCommand {
    static constexpr auto REGISTER = "deviceRegisterCommand";
};

template <class Result>
using MoxBaseDeviceCmd = MoxServiceCmd<&sdk::ISDKService::device, Result>;

struct MoxDeviceRegisterResult : MoxServiceResult<sdk::SDKDeviceRegisterEvent> {
    Ref<sdk::ISDKDeviceRegistration> deviceRegistration() const { return payload(&Completion::deviceRegistration); }
    bool success() const { return deviceRegistration(); }
};

class MoxDeviceRegisterCmd : public MoxBaseDeviceCmd<MoxDeviceRegisterResult> {
public:
    static constexpr auto ID = MoxDeviceCommand::REGISTER;
    MoxDeviceRegisterCmd() : MoxServiceCmd(ID, Result::Completion::DEVICE_REGISTER_COMPLETED) {}

    // On Android the family's apps share the identifier through this file.
    static QString sharedIdFile();

private:
    void internalExecute() override;
    void call() override { service()->register_(_uniqueId); }
    void askForUniqueId();
    void onUniqueId(const QString& uniqueId);

    QString _uniqueId;
};

}  // namespace tidewheel::moxui
