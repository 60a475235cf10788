/*
 * Formats optional dates and durations as text, using one locale for the whole run.
 */
#include "family/moxui/parent/utils/DateUtils.h"

#include "core/io/TextBundles.h"

#include <QLocale>
#include <QRegularExpression>

namespace tidewheel::moxui {

namespace {

const QLocale& locale() {
    // Built at the first call and then kept, so a later change of the texts' language does not
    // reach it.
    static const QLocale locale(TextBundles::locale());
    return locale;
}

QString twoDigits(int number) {
    return QString::number(number).rightJustified(2, '0');
}

}  // namespace

QString DateUtils::formatDate(const std::optional<QDateTime>& date) {
    // The whole year, since "3/4/19" could be read in three ways.
    const QString format = locale().dateFormat(QLocale::ShortFormat).replace(QRegularExpression("y+"), "yyyy");
    return date ? locale().toString(date->date(), format) : QString();
}

QString DateUtils::formatLastSynchDate(const std::optional<QDateTime>& date) {
    // Adds seconds to the short time format: "h:mm AP" becomes "h:mm:ss AP".
    const QString format = locale().timeFormat(QLocale::ShortFormat).replace("mm", "mm:ss");
    return date ? formatDate(date) + ' ' + locale().toString(date->time(), format) : QString();
}

QString DateUtils::convertSecondToHHMMSS(int seconds) {
    // For 3725 seconds this gives 62 minutes and 1 hour; the remainders 2 and 5 make "02:05", and
    // the hour in front makes "01:02:05". From 100 hours on, the hours simply take more digits.
    const int minutes = seconds / SECONDS_PER_MINUTE;
    const int hours = minutes / MINUTES_PER_HOUR;
    const QString text = twoDigits(minutes % MINUTES_PER_HOUR) + ':' + twoDigits(seconds % SECONDS_PER_MINUTE);
    return hours == 0 ? text : twoDigits(hours) + ':' + text;
}

}  // namespace tidewheel::moxui
