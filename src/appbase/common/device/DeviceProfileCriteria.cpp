/*
 * Scores a device by looking up each attribute of a profile in a fixed table of comparisons and
 * adding up the results. The tester asks the factory for a criterion by attribute name, and the
 * criterion's eval() applies the table's comparison to the attribute's value. The table is shared
 * by isSupported() and create(), so an entry added there is known to both.
 */
#include "appbase/common/device/DeviceProfileCriteria.h"

#include "appbase/common/device/DeviceInfo.h"
#include "sdk/context/service/metadata/MetadataHelper.h"

namespace tidewheel::app::common {

namespace {

using Text = const QString&;
using Info = const DeviceInfo&;

// Not a number, which fails every comparison, when the text does not begin with one.
double leadingNumber(const QString& text) {
    return platform::sdk::MetadataHelper::getAsNumber(text, std::numeric_limits<double>::quiet_NaN());
}

const QMap<QString, DeviceProfileCriteria::Comparison>& comparisons() {
    // Resolutions are compared as text, so "0800" does not match a width of 800. Rating limits
    // lose their fraction, so "3.9" counts as 3, while limits in inches keep theirs.
    static const QMap<QString, DeviceProfileCriteria::Comparison> byKey{
        {"screenResolutionX", [](Text value, Info info) { return value == Value(info.screenSize().width).toText(); }},
        {"screenResolutionY", [](Text value, Info info) { return value == Value(info.screenSize().height).toText(); }},
        {"maxScreenInches", [](Text value, Info info) { return info.screenInches() <= leadingNumber(value); }},
        {"minScreenInches", [](Text value, Info info) { return info.screenInches() >= leadingNumber(value); }},
        {"maxDeviceRating",
         [](Text value, Info info) { return info.deviceRating() <= std::trunc(leadingNumber(value)); }},
        {"minDeviceRating",
         [](Text value, Info info) { return info.deviceRating() >= std::trunc(leadingNumber(value)); }},
        {"os", [](Text value, Info info) {
             // Tried in both orders, so it is enough that either name matches the other.
             return DeviceOS::matches(value, info.os()) || DeviceOS::matches(info.os(), value);
         }}};
    return byKey;
}

}  // namespace

int DeviceProfileCriteria::eval(const QString& value, const DeviceInfo& deviceInfo) const {
    const bool reversed = value.startsWith('!');
    // The inequality acts as an exclusive or: for "!x" the comparison sees "x", and its false
    // becomes 1. Just one "!" is taken off.
    return _matches(reversed ? value.mid(1) : value, deviceInfo) != reversed ? 1 : 0;
}

bool DeviceProfileCriteriaFactory::isSupported(const QString& name) const {
    return comparisons().contains(name);
}

IDeviceProfileCriteria DeviceProfileCriteriaFactory::create(const QString& name) const {
    if (comparisons().contains(name))
        return {name, comparisons()[name]};
    return {"stub", [](Text, Info) { return false; }};
}

int DeviceProfileMatchTester::getDeviceMatchRating(const Attributes& attributesMap) const {
    int points = 0;
    for (const auto& [name, value] : attributesMap.asKeyValueRange())
        points += criteriaFactory->create(name).eval(value, *deviceInfo);
    return points;
}

}  // namespace tidewheel::app::common
