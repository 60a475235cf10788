#pragma once

// What device-config.xml describes: profiles, which are named sets of criteria grouped by device family, and configs,
// which are settings for a profile or a family.

#include "core/core/Value.h"
#include "core/io/Xml.h"

#include <QMap>

namespace tidewheel::app::common {

class DeviceInfo;

using Attributes = QMap<QString, QString>;

class DeviceProfile : public Object {
public:
    explicit DeviceProfile(const XmlElement& data) { setData(data); }

    const QString& id() const { return _id; }
    // One of DeviceFamily.
    const QString& deviceFamily() const { return _deviceFamily; }
    const XmlElement& data() const { return _data; }
    // Reads everything from the element again.
    virtual void setData(const XmlElement& data);
    // The criteria, by name.
    const Attributes& attributesMap() const { return _attributes; }
    virtual void setAttributesMap(Attributes attributes) { _attributes = std::move(attributes); }

protected:
    DeviceProfile(QString id, QString deviceFamily) : _id(std::move(id)), _deviceFamily(std::move(deviceFamily)) {}

private:
    QString _id;
    QString _deviceFamily;
    XmlElement _data;
    Attributes _attributes;
};

using IDeviceProfile = DeviceProfile;
using IDeviceProfileFactory = std::function<Ref<IDeviceProfile>(const XmlElement& data)>;

// For a device that matches no profile: its size alone decides the family.
class DefaultDeviceProfile : public DeviceProfile {
public:
    explicit DefaultDeviceProfile(const DeviceInfo& deviceInfo);

    void setData(const XmlElement&) override {}
    void setAttributesMap(Attributes) override {}
};

// Empty when the config has nothing for the profile or its family.
class DeviceConfig {
public:
    DeviceConfig(const XmlElement& config, const IDeviceProfile& profile);

    const QString& id() const { return _id; }
    const Attributes& properties() const { return _properties; }
    const QString& source() const { return _source; }
    // Copies the properties into a record.
    void decorate(const Value& target) const;

private:
    QString _id;
    Attributes _properties;
    QString _source;
};

using IDeviceConfig = DeviceConfig;

}  // namespace tidewheel::app::common
