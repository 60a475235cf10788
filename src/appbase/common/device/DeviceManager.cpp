/*
 * Runs a chain of steps that may end inside initialize() or later. Once the device is rated,
 * onDeviceInfoReady() starts the native reader, reads the configuration, builds its profiles,
 * picks one and builds the configs for it. Two things can finish last, the choice of a profile and
 * the native reader, so both go through parsingComplete(), which sends onInitialized only when
 * neither is outstanding. The parsed document and the profiles are kept, so a new screen size
 * needs only the choice and the configs again.
 */
#include "appbase/common/device/DeviceManager.h"

#include "core/core/Log.h"
#include "core/io/Files.h"
#include "core/system/NativeExtensions.h"

namespace tidewheel::app::common {

namespace {

constexpr Logger logger("DeviceManager");

}  // namespace

void DeviceManager::initialize(Resource resource, std::optional<component::Size> screenSize) {
    reset();
    _resource = std::move(resource);
    _deviceInfo = make<DeviceInfo>();
    // The size and the listener must be in place before init(), which may run the whole chain,
    // choice of profile included, before it returns.
    _deviceInfo->setScreenSize(screenSize);
    _deviceInfo->addEventListener(DeviceManagerEvent::DEVICE_INFO_READY, this, &DeviceManager::onDeviceInfoReady);
    _deviceInfo->init();
}

// The reference stays good when the profile is chosen again, though its content may change, but
// not past the next initialize(), which clears the map.
const IDeviceConfig& DeviceManager::getConfig(const QString& id) const {
    const auto found = _configs.find(id);
    if (found == _configs.end())
        throw Error("Couln't find device config '" + id + "' in xml '" + _configPath + "'");
    return found->second;
}

void DeviceManager::setScreenSize(component::Size size) {
    _deviceInfo->setScreenSize(size);
    // Before the first choice the size is only stored, and that choice then uses it.
    if (_deviceProfile)
        chooseProfile();
}

void DeviceManager::reset() {
    // The old objects may still report later; without this their events would drive the new run.
    if (_deviceInfo)
        _deviceInfo->removeEventListeners(this);
    if (const auto reader = std::exchange(_androidReader, nullptr))
        reader->removeEventListeners(this);
    _profiles.clear();
    _deviceProfile = nullptr;
    _configs.clear();
}

void DeviceManager::onDeviceInfoReady() {
    initAndroidNativeInfo();
    _document = readConfiguration();
    parseDeviceProfileDefinitions();
    chooseProfile();
}

void DeviceManager::initAndroidNativeInfo() {
    const auto reader = World::get<NativeExtensions>().createContext(ANDROID_INFO_EXTENSION_ID);
    if (!reader)
        return;
    // Held before the calls, so that a status that comes inside them clears it. No profile is
    // chosen yet at that point, so the signal is left to chooseProfile().
    _androidReader = reader;
    reader->addEventListener(StatusEvent::STATUS, this, &DeviceManager::onAndroidInfoRead, {.once = true});
    try {
        reader->call("setDebug", {false});
        reader->call("parse");
    } catch (const Error& error) {
        logger.warn("The device's own information could not be read: {0}", error.message());
        // Otherwise parsingComplete() would wait for a reader that has failed.
        _androidReader = nullptr;
    }
}

void DeviceManager::onAndroidInfoRead() {
    _androidReader = nullptr;
    parsingComplete();
}

XmlElement DeviceManager::readConfiguration() {
    if (const auto* document = std::get_if<XmlElement>(&_resource))
        return *document;
    // A path given here replaces the kept one, so a later initialize() without a resource reads
    // the same file again.
    if (const QString& path = std::get<QString>(_resource); !path.isEmpty())
        _configPath = path;
    if (_configPath.isEmpty()) {
        logger.error("Couldnt initialize DeviceManager, no xml resource specified!");
        return {};
    }
    try {
        const auto bytes = Files::read(Files::localPath(_configPath));
        if (!bytes)
            throw Error("it cannot be read");
        return XmlElement::parse(*bytes);
    } catch (const Error& error) {
        logger.error("Error initializing DeviceManager {0}: {1}", _configPath, error.message());
        return {};
    }
}

void DeviceManager::parseDeviceProfileDefinitions() {
    for (const XmlElement& element : _document.child("deviceProfiles").descendants("deviceProfile"))
        _profiles.push_back(_profileFactory(element));
}

void DeviceManager::chooseProfile() {
    _deviceProfile = findDeviceProfile();
    // Has to follow the choice, as each config takes its settings from the chosen profile.
    parseDeviceConfigs();
    parsingComplete();
}

// The one with the most points; of equals, the last.
Ref<IDeviceProfile> DeviceManager::findDeviceProfile() const {
    const DeviceProfileMatchTester tester{.deviceInfo = _deviceInfo};
    Ref<IDeviceProfile> best = make<DefaultDeviceProfile>(*_deviceInfo);
    // A profile needs at least one point to replace the default. With points 0, 2, 3 and 3 the
    // fourth is chosen.
    int toMatch = 1;
    for (const auto& profile : _profiles) {
        if (const int points = tester.getDeviceMatchRating(profile->attributesMap()); points >= toMatch) {
            best = profile;
            toMatch = points;
        }
    }
    return best;
}

void DeviceManager::parseDeviceConfigs() {
    for (const XmlElement& element : _document.child("deviceConfigs").descendants("config")) {
        const DeviceConfig config(element, *_deviceProfile);
        // Of configs with the same id the last stays, and a new choice of profile overwrites the
        // settings made for the former one.
        _configs.insert_or_assign(config.id(), config);
    }
}

void DeviceManager::parsingComplete() {
    if (_deviceProfile && !_androidReader)
        onInitialized.dispatch();
}

}  // namespace tidewheel::app::common
