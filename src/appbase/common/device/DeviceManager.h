#pragma once

// Works out at start-up what kind of device this is: it rates the device, reads device-config.xml and chooses the
// profile that fits best. The profile's family decides between tablet and phone everywhere.
// Found under ContextObjects::DEVICE_MANAGER.

#include "appbase/common/device/DeviceInfo.h"
#include "appbase/common/device/DeviceProfileCriteria.h"
#include "core/core/Signal.h"

#include <variant>

namespace tidewheel::inline runtime {
class ExtensionContext;
}

namespace tidewheel::app::common {

class DeviceManager : public Object {
public:
    // A path, or the root of a parsed document. The empty path stands for the constructor's.
    using Resource = std::variant<QString, XmlElement>;

    static constexpr auto ANDROID_INFO_EXTENSION_ID = "com.brindlefox.ane.deviceinfo";

    explicit DeviceManager(QString configPath = {}) : _configPath(std::move(configPath)) {}

    // Listen first: it may end inside the call. A configuration that cannot be had is logged, and leaves the default
    // profile and no configs.
    void initialize(Resource resource = {}, std::optional<component::Size> screenSize = {});
    // Sent once a profile is chosen, and again after setScreenSize().
    Signal<> onInitialized;

    // Both are null until initialize() has got that far.
    const Ref<DeviceInfo>& deviceInfo() const { return _deviceInfo; }
    const Ref<IDeviceProfile>& deviceProfile() const { return _deviceProfile; }
    bool isPhone() const { return _deviceProfile && _deviceProfile->deviceFamily() == DeviceFamily::PHONE; }
    // Throws Error for an unknown id.
    const IDeviceConfig& getConfig(const QString& id) const;

    component::Size screenSize() const { return _deviceInfo->screenSize(); }
    // Chooses again among the profiles already read.
    void setScreenSize(component::Size size);

    void setTopLevelApplication(Object* application) { _topLevelApplication = application; }
    // Builds the profiles from the next reading of the file on.
    void setDeviceProfileFactory(IDeviceProfileFactory factory) { _profileFactory = std::move(factory); }

private:
    void reset();
    void onDeviceInfoReady();
    void initAndroidNativeInfo();
    void onAndroidInfoRead();
    XmlElement readConfiguration();
    void parseDeviceProfileDefinitions();
    void chooseProfile();
    Ref<IDeviceProfile> findDeviceProfile() const;
    void parseDeviceConfigs();
    void parsingComplete();

    QString _configPath;
    Resource _resource;
    XmlElement _document;
    IDeviceProfileFactory _profileFactory = [](const XmlElement& data) { return make<DeviceProfile>(data); };
    std::vector<Ref<IDeviceProfile>> _profiles;
    Ref<IDeviceProfile> _deviceProfile;
    std::map<QString, DeviceConfig> _configs;
    Ref<DeviceInfo> _deviceInfo;
    // Held while it reads.
    Ref<ExtensionContext> _androidReader;
    Weak<Object> _topLevelApplication;
};

using IDeviceManager = DeviceManager;

}  // namespace tidewheel::app::common
