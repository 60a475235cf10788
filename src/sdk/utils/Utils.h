#pragma once

// Small helpers that the platform client shares with the layers above it.

#include "core/core/Value.h"

namespace tidewheel::platform::sdk {

struct StringUtils {
    // Fills "{0}", "{1}" and so on, in that order. A single list stands for its items.
    static QString substitute(const QString& text, const QList<Value>& values);
};

struct GlobalUtils {
    // A new list value of the items.
    static Value vectorToArray(const auto& items) { return Value::listOf(items); }
    static QString firstLetterToLowerCase(const QString& text) { return text.left(1).toLower() + text.mid(1); }
    static QString firstLetterToUpperCase(const QString& text) { return text.left(1).toUpper() + text.mid(1); }
    // "access_token" gives "AccessToken".
    static QString camelize(const QString& text);
    // "accessToken" gives "access_token".
    static QString uncamelize(const QString& text);
};

// The platform's date text, in local time: "2013-02-05 08:04:09".
struct DateHelper {
    static constexpr auto NO_DATE = "0000-00-00 00:00:00";

    // None for the empty text and NO_DATE; an invalid date for any other text that is not a whole date and time.
    static std::optional<QDateTime> getDateFromVellumDate(const QString& text);
    // None for no date and for an invalid one.
    static std::optional<QString> getVellumDateFromDate(const std::optional<QDateTime>& date);
};

struct UIDUtils {
    // 8-4-4-4-12 upper-case hexadecimal digits, random but for eight of the current time.
    static QString createUID();
};

}  // namespace tidewheel::platform::sdk
