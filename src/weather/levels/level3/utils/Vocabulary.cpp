/*
 * Turns the words of the calendar's data into voice ids, by a word's place in a list plus one.
 * Order is therefore part of the data: a word put into the middle of a list renumbers those after
 * it and gives them the wrong voices. Seasons replace an unknown word before the lookup, and
 * activities go through a map that is built once.
 */
#include "weather/levels/level3/utils/Vocabulary.h"

namespace tidewheel::games::zumi::weather {

namespace {

// Voices are numbered from 1, in the order of their words.
QString numberedVoice(const QString& pattern, const QStringList& words, const QString& word) {
    const auto index = words.indexOf(word);
    // "wednesday" has index 3 among the days and gets "ZU_G2_L3_day_4". An unknown word has index
    // -1, which would otherwise yield voice 0.
    return index < 0 ? QString() : pattern.arg(index + 1);
}

}  // namespace

QString Days::getSoundId(const QString& day) {
    return numberedVoice("ZU_G2_L3_day_%1", {DAYS.begin(), DAYS.end()}, day);
}

QString Months::getSoundId(const QString& month) {
    // The numbers are places in this list, not in the year: with March, May and June absent, April
    // is 3 and July is 4.
    return numberedVoice("ZU_G2_L3_month%1_ro", {JANUARY, FEBRUARY, APRIL, JULY, AUGUST, SEPTEMBER, OCTOBER}, month);
}

QString Weather::getSoundId(const QString& weather) {
    return numberedVoice("ZU_G2_L3_weather_%1", {SUNNY, CLOUDY, WINDY, RAINY, SNOWY, STORMY}, weather);
}

QString Seasons::getSoundId(const QString& season) {
    const QStringList seasons{"spring", "summer", "fall", "winter"};
    // "autumn", for example, is not in the list, so it is taken as "fall" and gets
    // "ZU_G2_L3_season3".
    return numberedVoice("ZU_G2_L3_season%1", seasons, seasons.contains(season) ? season : "fall");
}

QString Seasons::getROSoundId(const QString& season) {
    // The suffix can be added unchecked, since the fallback to fall means the id before it is
    // never empty.
    return getSoundId(season) + "_ro";
}

// These words are not those of Weather: it knows "sunny" but not "sun", for which it would return
// an empty id.
const QMap<QString, QStringList> Activity::WEATHER{
    {"spring", {WEATHER_SUN, WEATHER_WIND, WEATHER_CLOUDGRAY, WEATHER_RAIN}},
    {"summer", {WEATHER_SUN, WEATHER_CLOUDGRAY, WEATHER_RAIN}},
    {"fall", {WEATHER_SUN, WEATHER_WIND, WEATHER_CLOUDGRAY, WEATHER_RAIN}},
    {"winter", {WEATHER_SUN, WEATHER_WIND, WEATHER_SNOW, WEATHER_STORM}},
};

const QMap<QString, QString>& Activity::activitySoundMapper() {
    static const auto voices = [] {
        // The row is the voice number: "kite_fall" stands in the sixth and gets
        // "ZU_G2_L3_activity_6". A new variant belongs in its picture's row, and a new voice at
        // the end.
        const QList<QStringList> activitiesByVoice{
            {"soccer", "soccer_clouds"},
            {"swim"},
            {"walk", "walk_rain", "walk_winter"},
            {"ski"},
            {"sandCastle"},
            {"kite", "kite_fall"},
            {"badminton", "badminton_leaves"},
            {"skate"},
            {"hockey"},
            {"snowman"},
            {"igloo"},
            {"fish", "fish_cloud", "fish_rain"},
            {"leaves_normal", "leaves"},
            {"slide", "slide_cloud"},
            {"freesbee", "freesbee_clouds"},
            {"paint"},
            {"read"},
            {"cowboy", "cowboy_leaves", "cowboy_cloud"},
            {"blocks"},
            {"train"},
            {"bowling"},
            {"superhero", "superhero_leaves"},
            {"picture"},
            {"paint_inside"},
            {"read_inside"},
            {"cowboy_inside"},
            {"blocks_inside"},
            {"train_inside"},
            {"bowling_inside"},
            {"superhero_inside"},
            {"picture_inside"},
        };
        QMap<QString, QString> result;
        for (int index = 0; index < activitiesByVoice.size(); ++index) {
            for (const QString& activity : activitiesByVoice[index])
                result[activity] = QString("ZU_G2_L3_activity_%1").arg(index + 1);
        }
        return result;
    }();
    return voices;
}

}  // namespace tidewheel::games::zumi::weather
