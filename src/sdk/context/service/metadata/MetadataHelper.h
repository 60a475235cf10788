#pragma once

// Reads a loose value as the type that the caller wants, or else gives the caller's default.

#include "core/core/Value.h"

namespace tidewheel::platform::sdk {

struct MetadataHelper {
    static inline QString ARRAY_DELIMITER = ",";

    // Knows Booleans, the numbers 1 and 0, and the texts "1", "true", "0" and "false".
    static bool getAsBoolean(const Value& value, bool defaultValue = false);
    // Only a text will do: nothing is converted.
    static QString getAsString(const Value& value, const QString& defaultValue = {});
    // A number, or the decimal number with which a text begins.
    static double getAsNumber(const Value& value, double defaultValue = 0);
    // A list, or a text split at every delimiter.
    static Value getAsArray(const Value& value, const Value& defaultValue = nullptr);
    // A date, or a platform date text.
    static std::optional<QDateTime> getAsDate(const Value& value, const std::optional<QDateTime>& defaultValue = {});
};

}  // namespace tidewheel::platform::sdk
