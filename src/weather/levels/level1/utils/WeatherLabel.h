/*
 * Shared names for seasons and weathers, with the seasons also gathered in an array that
 * PictureStock loads into its urn.
 */
#pragma once

// The labels of a season and of a weather, which together name a photo.

#include <array>

namespace tidewheel::games::zumi::weather {

struct WeatherLabel {
    static constexpr auto SEASON_SPRING = "Spring";
    static constexpr auto SEASON_SUMMER = "Summer";
    static constexpr auto SEASON_FALL = "Fall";
    static constexpr auto SEASON_WINTER = "Winter";
    // PictureStock draws a season from here and looks up its photos with `at`, which throws if no
    // photo in PHOTOS carries that season.
    static constexpr std::array SEASON_ARRAY{SEASON_SPRING, SEASON_SUMMER, SEASON_FALL, SEASON_WINTER};

    static constexpr auto WEATHER_SUNNY = "Sunny";
    static constexpr auto WEATHER_WINDY = "Windy";
    static constexpr auto WEATHER_CLOUDY = "Cloudy";
    static constexpr auto WEATHER_RAINY = "Rainy";
    static constexpr auto WEATHER_STORMY = "Stormy";
    static constexpr auto WEATHER_SNOWY = "Snowy";
    static constexpr auto WEATHER_HAS_RAINED = "HasRained";
    static constexpr auto WEATHER_HAS_SNOWED = "HasSnowed";
};

}  // namespace tidewheel::games::zumi::weather
