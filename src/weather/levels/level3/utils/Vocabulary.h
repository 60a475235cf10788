#pragma once

// The words of the calendar's data, and the voices that say them. A word that is not in its table has an empty voice
// id.

#include <QMap>
#include <QStringList>

#include <array>

namespace tidewheel::games::zumi::weather {

struct Days {
    static constexpr auto DAY_MONDAY = "monday";
    static constexpr auto DAY_TUESDAY = "tuesday";
    static constexpr auto DAY_WEDNESDAY = "wednesday";
    static constexpr auto DAY_THURSDAY = "thursday";
    static constexpr auto DAY_FRIDAY = "friday";
    static constexpr auto DAY_SATURDAY = "saturday";
    static constexpr auto DAY_SUNDAY = "sunday";
    // The columns of the page, from left to right.
    static constexpr std::array DAYS{DAY_SUNDAY,   DAY_MONDAY, DAY_TUESDAY, DAY_WEDNESDAY,
                                     DAY_THURSDAY, DAY_FRIDAY, DAY_SATURDAY};

    static QString getSoundId(const QString& day);
};

struct Months {
    static constexpr auto JANUARY = "January";
    static constexpr auto FEBRUARY = "February";
    static constexpr auto APRIL = "April";
    static constexpr auto JUNE = "June";  // has no voice, so no week uses it
    static constexpr auto JULY = "July";
    static constexpr auto AUGUST = "August";
    static constexpr auto SEPTEMBER = "September";
    static constexpr auto OCTOBER = "October";

    static QString getSoundId(const QString& month);
};

struct Weather {
    static constexpr auto SUNNY = "sunny";
    static constexpr auto CLOUDY = "cloudy";
    static constexpr auto WINDY = "windy";
    static constexpr auto RAINY = "rainy";
    static constexpr auto SNOWY = "snowy";
    static constexpr auto STORMY = "stormy";

    static QString getSoundId(const QString& weather);
};

// Any text that names no other season is the fall.
struct Seasons {
    // The voice that opens a round.
    static QString getSoundId(const QString& season);
    // The voice that follows the month's name.
    static QString getROSoundId(const QString& season);
};

struct Activity {
    static constexpr auto WEATHER_SUN = "sun";
    static constexpr auto WEATHER_WIND = "wind";
    static constexpr auto WEATHER_CLOUDGRAY = "cloudGray";
    static constexpr auto WEATHER_RAIN = "rain";
    static constexpr auto WEATHER_SNOW = "snow";
    static constexpr auto WEATHER_STORM = "storm";
    static constexpr auto WEATHER_TORNADO = "tornado";
    // The weathers that the weeks of each season keep to.
    static const QMap<QString, QStringList> WEATHER;

    // From an activity to its voice. The variants of one picture share a voice.
    static const QMap<QString, QString>& activitySoundMapper();
};

}  // namespace tidewheel::games::zumi::weather
