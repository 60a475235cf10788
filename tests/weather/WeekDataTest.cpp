/*
 * Checks the calendar weeks of data/lv3Data.xml against a table, kept here, of the weather and
 * seasons that suit each sticker. The fixture parses the file, and the tests walk the same tree at
 * three levels: the groups, the seven days of a week, and the empty days together with the
 * intruder. lookOf turns a day element into its row of the table, and weathersToFill lists the
 * weathers of the days left empty. A new activity in the data therefore needs an entry in LOOKS
 * too.
 */
#include "core/io/Files.h"
#include "core/io/Xml.h"
#include "support/core/RuntimeTest.h"
#include "weather/levels/level3/utils/Vocabulary.h"

#include <QSet>

namespace tidewheel::games::zumi::weather {
namespace {

using testing::Contains;
using testing::Not;

// What a child sees on the stickers: the weather in the sky or the window, and the seasons that the ground allows.
struct Look {
    QString weather;
    // Words parted by single spaces, like the activities. They are split and compared whole, so
    // walk does not match walk_winter.
    QString seasons;
    QString activities;
};

const Look LOOKS[] = {
    {"sunny", "spring summer",
     "soccer walk badminton fish slide freesbee paint read cowboy blocks train bowling picture"},
    {"sunny", "summer", "swim sandCastle"},
    {"sunny", "fall", "badminton_leaves cowboy_leaves"},
    {"sunny", "winter", "skate hockey"},
    {"cloudy", "spring summer", "soccer_clouds fish_cloud slide_cloud freesbee_clouds cowboy_cloud"},
    {"cloudy", "fall", "leaves_normal"},
    {"windy", "spring", "kite superhero"},
    {"windy", "fall", "kite_fall leaves superhero_leaves"},
    {"windy", "winter", "walk_winter"},
    {"rainy", "spring summer", "walk_rain fish_rain"},
    {"rainy", "spring summer fall", "paint_inside read_inside cowboy_inside picture_inside"},
    {"snowy", "winter", "ski snowman igloo"},
    {"stormy", "winter", "blocks_inside train_inside bowling_inside superhero_inside"},
};

Look lookOf(const XmlElement& day) {
    for (const Look& look : LOOKS) {
        if (look.activities.split(' ').contains(day.attribute("activity")))
            return look;
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so the caller still needs a Look to
    // compare.
    ADD_FAILURE() << "unknown sticker " << day.toXml().toStdString();
    return {};
}

QStringList weathersToFill(const XmlElement& week) {
    QStringList weathers;
    for (const XmlElement& day : week.children("day")) {
        if (day.attribute("tofill") == "true")
            weathers << day.attribute("weather");
    }
    return weathers;
}

class WeekData : public RuntimeTest {
protected:
    const XmlElement _root = XmlElement::parse(*Files::read(Files::applicationPath("data/lv3Data.xml")));
};

TEST_F(WeekData, GroupsRiseFromTwoEmptyDaysToFour) {
    const auto groups = _root.children("difficulty");
    ASSERT_EQ(groups.size(), 9);
    for (int index = 0; index < groups.size(); ++index) {
        EXPECT_EQ(groups[index].attribute("id").toInt(), index + 1);
        EXPECT_GE(groups[index].children("week").size(), 3);
        // Whole division steps up after three groups: indexes 0 to 2 give 2 empty days, 3 to 5
        // give 3, and 6 to 8 give 4.
        for (const XmlElement& week : groups[index].children("week"))
            EXPECT_EQ(weathersToFill(week).size(), 2 + index / 3) << week.toXml().toStdString();
    }
}

TEST_F(WeekData, EveryDayShowsAnActivityOfItsWeatherAndSeason) {
    const QMap<QString, QString> seasonWord{
        {Weather::SUNNY, Activity::WEATHER_SUN},  {Weather::CLOUDY, Activity::WEATHER_CLOUDGRAY},
        {Weather::WINDY, Activity::WEATHER_WIND}, {Weather::RAINY, Activity::WEATHER_RAIN},
        {Weather::SNOWY, Activity::WEATHER_SNOW}, {Weather::STORMY, Activity::WEATHER_STORM}};
    QSet<QString> shown;
    for (const XmlElement& week : _root.descendants("week")) {
        SCOPED_TRACE(week.toXml().toStdString());
        const QString season = week.attribute("season");
        EXPECT_NE(Months::getSoundId(week.attribute("month")), "");
        const auto days = week.children("day");
        // Seven days and the intruder. ASSERT ends the test on another count, before days is
        // indexed.
        ASSERT_EQ(days.size(), 8);
        for (int column = 0; column < 7; ++column) {
            const XmlElement& day = days[column];
            EXPECT_EQ(day.attribute("name"), Days::DAYS[std::size_t(column)]);
            EXPECT_EQ(day.attribute("weather"), lookOf(day).weather);
            EXPECT_THAT(lookOf(day).seasons.split(' '), Contains(season));
            EXPECT_THAT(Activity::WEATHER[season], Contains(seasonWord[day.attribute("weather")]));
            shown << day.attribute("activity");
        }
    }
    // Holds in both directions: a shown activity must have a sound, and a sound must belong to an
    // activity shown in some week. Intruders are not counted as shown.
    EXPECT_THAT(Activity::activitySoundMapper().keys(), testing::UnorderedElementsAreArray(shown.values()));
}

TEST_F(WeekData, EachStickerFitsOneEmptyDayAndTheIntruderNone) {
    for (const XmlElement& week : _root.descendants("week")) {
        SCOPED_TRACE(week.toXml().toStdString());
        QStringList weathers = weathersToFill(week);
        // removeDuplicates returns how many entries it dropped, so 0 means that the empty days
        // differ in weather and a sticker's weather points to one of them at most.
        EXPECT_EQ(weathers.removeDuplicates(), 0);

        const XmlElement intruder = week.children("day").last();
        EXPECT_EQ(intruder.attribute("name"), "intruder");
        EXPECT_THAT(lookOf(intruder).seasons.split(' '), Not(Contains(week.attribute("season"))));
        // Only in the opening week does the ice alone give the intruder away.
        const bool isOpeningWeek = week.toXml() == _root.child("difficulty").child("week").toXml();
        // In the other weeks the intruder's weather matches no empty day either, so both the sky
        // and the season rule it out.
        EXPECT_EQ(weathers.contains(lookOf(intruder).weather), isOpeningWeek);
    }
}

}  // namespace
}  // namespace tidewheel::games::zumi::weather
