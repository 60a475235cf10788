/*
 * Makes one Picture for each photo and files it both in the full list and in its season's urn.
 */
#include "weather/levels/level1/utils/round/PictureStock.h"

#include "weather/levels/level1/utils/WeatherLabel.h"

namespace tidewheel::games::zumi::weather {

PictureStock::PictureStock()
    : _seasons(std::vector<QString>(WeatherLabel::SEASON_ARRAY.begin(), WeatherLabel::SEASON_ARRAY.end())) {
    std::map<QString, Pictures> bySeason;
    for (const PictureCriteria::Photo& photo : PictureCriteria::PHOTOS) {
        _allPictures.push_back(make<Picture>(photo));
        // Both places hold the same object, so BaseDifficulty can recognise a photo by its
        // pointer.
        bySeason[photo.season].push_back(_allPictures.back());
    }
    for (const auto& [season, pictures] : bySeason)
        _pictures.emplace(season, pictures);
}

}  // namespace tidewheel::games::zumi::weather
