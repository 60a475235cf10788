#pragma once

// Draws the season of each round: every season once in four rounds, and never the same twice running.

#include "framework/shared/utils/BottomlessUrn.h"

#include <QString>

namespace tidewheel::games::zumi::weather {

class SeasonManager {
public:
    static constexpr auto SPRING = "Spring";
    static constexpr auto SUMMER = "Summer";
    static constexpr auto FALL = "Fall";
    static constexpr auto WINTER = "Winter";

    QString pickRandomSeason() { return _seasons.pick(); }

private:
    shared::BottomlessUrn<QString> _seasons{{SPRING, SUMMER, FALL, WINTER}};
};

}  // namespace tidewheel::games::zumi::weather
