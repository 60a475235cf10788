#include "sdk/context/service/metadata/MetadataHelper.h"

#include "sdk/context/service/Records.h"

#include <QRegularExpression>

namespace tidewheel::platform::sdk {

bool MetadataHelper::getAsBoolean(const Value& value, bool defaultValue) {
    if (value.looselyEquals("1") || value == "true")
        return true;
    if (value.looselyEquals("0") || value == "false")
        return false;
    return defaultValue;
}

QString MetadataHelper::getAsString(const Value& value, const QString& defaultValue) {
    return value.isText() ? value.toText() : defaultValue;
}

double MetadataHelper::getAsNumber(const Value& value, double defaultValue) {
    static const QRegularExpression leadingNumber(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))");
    if (value.isNumber())
        return value.toNumber();
    const auto match = leadingNumber.match(getAsString(value));
    return match.hasMatch() ? match.captured(1).toDouble() : defaultValue;
}

Value MetadataHelper::getAsArray(const Value& value, const Value& defaultValue) {
    if (value.isList())
        return value;
    return value.isText() ? Value::listOf(value.toText().split(ARRAY_DELIMITER)) : defaultValue;
}

std::optional<QDateTime> MetadataHelper::getAsDate(const Value& value, const std::optional<QDateTime>& defaultValue) {
    if (value.isDate())
        return value.toDate();
    const auto date = value.isText() ? readPlatformDate(value) : std::nullopt;
    return date ? date : defaultValue;
}

}  // namespace tidewheel::platform::sdk
