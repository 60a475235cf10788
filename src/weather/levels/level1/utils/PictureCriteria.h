#pragma once

// What each photo shows, and the voice that gives each of those things as a clue. The texts are keys, never shown.

#include <QMap>
#include <QStringList>

#include <array>
#include <vector>

namespace tidewheel::games::zumi::weather {

// What a clue is about.
enum class CriteriaIndex { Sky, Season, Weather, Special };

struct PictureCriteria {
    static constexpr auto SKY_BLUE = "The sky is blue";
    static constexpr auto SKY_GREY = "The sky is grey";
    static constexpr auto SKY_NO_CLOUDS = "No clouds in the sky";
    static constexpr auto SKY_CLOUDS = "Clouds in the sky";
    static constexpr auto SEASON_SPRING = "It's spring";
    static constexpr auto SEASON_SUMMER = "It's summer";
    static constexpr auto SEASON_FALL = "It's fall";
    static constexpr auto SEASON_WINTER = "It's winter";
    static constexpr auto WEATHER_SUNNY = "It's sunny";
    static constexpr auto WEATHER_RAINY = "It's rainy";
    static constexpr auto WEATHER_WINDY = "It's windy";
    static constexpr auto WEATHER_STORMY = "It's stormy";
    static constexpr auto WEATHER_SNOWY = "It's snowy";
    static constexpr auto WEATHER_RAINY_EARLIER = "It has rained earlier that day";
    static constexpr auto WEATHER_SNOWY_EARLIER = "It has snowed earlier that day";

    struct Photo {
        QString season;
        QString weather;
        std::array<QStringList, 4> criteria;  // in the order of CriteriaIndex
    };

    // Every photo, season by season.
    static const std::vector<Photo> PHOTOS;
    // The id of each criterion's voice.
    static const QMap<QString, QString> PICTURE_CLUE_ASSET;
};

}  // namespace tidewheel::games::zumi::weather
