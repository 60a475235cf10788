#pragma once

// The photos of one visit to the clue game, and the urns from which its rounds draw seasons and right pictures.

#include "framework/shared/utils/BottomlessUrn.h"
#include "weather/levels/level1/utils/Picture.h"

#include <map>

namespace tidewheel::games::zumi::weather {

using Pictures = std::vector<Ref<Picture>>;

class PictureStock : public Object {
public:
    PictureStock();

    const Pictures& allPictures() const { return _allPictures; }
    QString pickSeason() { return _seasons.pick(); }
    Ref<Picture> pickPicture(const QString& season) { return _pictures.at(season).pick(); }

private:
    shared::BottomlessUrn<QString> _seasons;
    std::map<QString, shared::BottomlessUrn<Ref<Picture>>> _pictures;
    Pictures _allPictures;
};

}  // namespace tidewheel::games::zumi::weather
