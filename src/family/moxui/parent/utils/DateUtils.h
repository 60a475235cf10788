#pragma once

// Dates and durations as parents read them, and arithmetic that keeps the time on the wall clock.

#include <QDateTime>
#include <QString>

#include <optional>

namespace tidewheel::moxui {

struct DateUtils {
    static constexpr int MONTHS_PER_YEAR = 12;
    static constexpr int DAYS_PER_WEEK = 7;
    static constexpr int HOURS_PER_DAY = 24;
    static constexpr int MINUTES_PER_HOUR = 60;
    static constexpr int SECONDS_PER_MINUTE = 60;
    static constexpr qint64 MILLIS_PER_SECOND = 1000;
    static constexpr qint64 MILLIS_PER_MINUTE = MILLIS_PER_SECOND * SECONDS_PER_MINUTE;
    static constexpr qint64 MILLIS_PER_HOUR = MILLIS_PER_MINUTE * MINUTES_PER_HOUR;
    static constexpr qint64 MILLIS_PER_DAY = MILLIS_PER_HOUR * HOURS_PER_DAY;

    // In the locale of the texts when a date was first formatted. Empty for no date.
    static QString formatDate(const std::optional<QDateTime>& date);
    static QString formatBirthdayDate(const std::optional<QDateTime>& date) { return formatDate(date); }
    // With the time.
    static QString formatLastSynchDate(const std::optional<QDateTime>& date);

    // 29 February becomes the 28th in a year that lacks it.
    static QDateTime setYear(const QDateTime& date, int year) { return date.addYears(year - date.date().year()); }
    // Calendar days, which a change to or from summer time makes longer or shorter.
    static QDateTime addDays(const QDateTime& date, int days) { return date.addDays(days); }
    static QDateTime addHours(const QDateTime& date, int hours) { return date.addMSecs(hours * MILLIS_PER_HOUR); }
    static QDateTime addMinutes(const QDateTime& date, int count) { return date.addMSecs(count * MILLIS_PER_MINUTE); }
    static QDateTime addSeconds(const QDateTime& date, int seconds) { return date.addSecs(seconds); }
    static QDateTime addMilliseconds(const QDateTime& date, qint64 count) { return date.addMSecs(count); }

    // "01:15", or with hours "01:02:05".
    static QString convertSecondToHHMMSS(int seconds);
};

}  // namespace tidewheel::moxui
