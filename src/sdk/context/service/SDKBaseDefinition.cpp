/*
 * Typed reads of one record, built on getProperty, in which a default stands in for a missing
 * field and, for dates, also for an unreadable one.
 */
#include "sdk/context/service/SDKBaseDefinition.h"

#include "sdk/utils/Utils.h"

namespace tidewheel::platform::sdk {

bool SDKBaseDefinition::hasProperty(const QString& name) const {
    return _record.has(name);
}

Value SDKBaseDefinition::getProperty(const QString& name, const Value& defaultValue) const {
    // A field that is present but null gives null and not the default, so getPropertyAsInt with a
    // default of 5 returns 0 for it.
    return hasProperty(name) ? _record[name] : defaultValue;
}

QString SDKBaseDefinition::getPropertyAsString(const QString& name, const QString& defaultValue) const {
    const Value value = getProperty(name, defaultValue);
    // A field that holds the number 12 gives a null QString, even when the caller passed a
    // default.
    return value.isText() ? value.toText() : QString();
}

double SDKBaseDefinition::getPropertyAsNumber(const QString& name, double defaultValue) const {
    return getProperty(name, defaultValue).toNumber();
}

int SDKBaseDefinition::getPropertyAsInt(const QString& name, int defaultValue) const {
    return getProperty(name, defaultValue).toInt();
}

bool SDKBaseDefinition::getPropertyAsBoolean(const QString& name, bool defaultValue) const {
    return getProperty(name, defaultValue).isTruthy();
}

std::optional<QDateTime> SDKBaseDefinition::getPropertyAsDate(const QString& name,
                                                              std::optional<QDateTime> defaultValue) const {
    // Read without a default, so that a field that is missing, is not text or is no date ends in
    // the one check below.
    const auto date = DateHelper::getDateFromVellumDate(getPropertyAsString(name));
    return date ? date : std::move(defaultValue);
}

}  // namespace tidewheel::platform::sdk
