#pragma once

// How well a device fits a profile: one point for each of the profile's criteria that it meets.

#include "appbase/common/device/DeviceProfile.h"

namespace tidewheel::app::common {

// One criterion, named by an attribute of a profile.
class DeviceProfileCriteria {
public:
    using Comparison = std::function<bool(const QString& value, const DeviceInfo& deviceInfo)>;

    DeviceProfileCriteria(QString key, Comparison matches) : _key(std::move(key)), _matches(std::move(matches)) {}

    const QString& key() const { return _key; }
    // 1 or 0. A value that begins with "!" reverses the criterion.
    int eval(const QString& value, const DeviceInfo& deviceInfo) const;

private:
    QString _key;
    Comparison _matches;
};

using IDeviceProfileCriteria = DeviceProfileCriteria;

// Knows screenResolutionX and Y, max and minScreenInches, max and minDeviceRating, and os.
class DeviceProfileCriteriaFactory : public virtual Object {
public:
    virtual bool isSupported(const QString& name) const;
    // An unknown name gives the criterion "stub", which no device meets.
    virtual IDeviceProfileCriteria create(const QString& name) const;
};

using IDeviceProfileCriteriaFactory = DeviceProfileCriteriaFactory;

struct DeviceProfileMatchTester {
    Ref<IDeviceProfileCriteriaFactory> criteriaFactory = make<DeviceProfileCriteriaFactory>();
    Ref<DeviceInfo> deviceInfo;

    int getDeviceMatchRating(const Attributes& attributesMap) const;
};

using IDeviceProfileMatchTester = DeviceProfileMatchTester;

}  // namespace tidewheel::app::common
