/*
 * Turns elements of the configuration into profiles and configs. A profile keeps its element's
 * attributes as criteria; a config looks up the one entry that fits the chosen profile and takes
 * its properties and source from it. Both leave out the id, which names an element and is neither
 * criterion nor property.
 */
#include "appbase/common/device/DeviceProfile.h"

#include "appbase/common/device/DeviceInfo.h"
#include "core/io/TextBundles.h"

namespace tidewheel::app::common {

namespace {

constexpr auto ID = "id";
constexpr double SMALLEST_TABLET_INCHES = 5;

Attributes attributesButId(const XmlElement& element) {
    Attributes attributes;
    for (const auto& [name, value] : element.attributes())
        attributes.insert(name, value);
    attributes.remove(ID);
    return attributes;
}

XmlElement entryFor(const XmlElement& config, const IDeviceProfile& profile) {
    // The id goes before the family, whatever the order in the document: for profile "a" of family
    // "tablet", an entry "a" wins over an earlier "tablet".
    for (const QString& wanted : {profile.id(), profile.deviceFamily()}) {
        for (const XmlElement& entry : config.descendants("profile")) {
            if (entry.attribute(ID) == wanted)
                return entry;
        }
    }
    return {};
}

}  // namespace

void DeviceProfile::setData(const XmlElement& data) {
    _data = data;
    _id = data.attribute(ID);
    // The family is not on the profile itself but is the name of the element around it.
    _deviceFamily = data.parent().attribute("name");
    _attributes = attributesButId(data);
}

// Exactly 5 inches is a tablet already; 960 pixels at 326 dpi, about 2.9 inches, make a phone.
DefaultDeviceProfile::DefaultDeviceProfile(const DeviceInfo& deviceInfo)
    : DeviceProfile("defaultDeviceProfile",
                    deviceInfo.screenInches() >= SMALLEST_TABLET_INCHES ? DeviceFamily::TABLET : DeviceFamily::PHONE) {}

DeviceConfig::DeviceConfig(const XmlElement& config, const IDeviceProfile& profile) : _id(config.attribute(ID)) {
    const XmlElement entry = entryFor(config, profile);
    _properties = attributesButId(entry);
    _source = entry.text();
    // Filled in once, here: with locale "en", "ui_{locale}.swf" becomes "ui_en.swf".
    const QString marker = "{locale}";
    if (const qsizetype place = _source.indexOf(marker); place >= 0)
        _source.replace(place, marker.size(), TextBundles::locale());
}

void DeviceConfig::decorate(const Value& target) const {
    for (const auto& [name, value] : _properties.asKeyValueRange())
        target.set(name, value);
}

}  // namespace tidewheel::app::common
