#pragma once

// The garden behind the children: three places, each drawn in the four seasons.

#include "framework/shared/utils/BottomlessUrn.h"
#include "stage/clip/Clip.h"

namespace tidewheel::games::zumi::weather {

class SeasonView : public Object {
public:
    // The first frame of each place.
    static constexpr int TREES = 1;
    static constexpr int HOUSE = 5;
    static constexpr int SWING = 9;

    explicit SeasonView(Clip* clip) : _clip(clip) {}

    // Shows the next place. A text that names no season counts as summer.
    void getRandomBackground(const QString& season);

private:
    Ref<Clip> _clip;
    shared::BottomlessUrn<int> _places{{TREES, HOUSE, SWING}};
};

}  // namespace tidewheel::games::zumi::weather
