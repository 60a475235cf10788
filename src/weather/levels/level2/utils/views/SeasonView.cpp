/*
 * Picks a place, then moves on to the frame of the season within it.
 */
#include "weather/levels/level2/utils/views/SeasonView.h"

#include "weather/levels/level2/utils/SeasonManager.h"

#include <QMap>

namespace tidewheel::games::zumi::weather {

void SeasonView::getRandomBackground(const QString& season) {
    static const QMap<QString, int> offsets{
        {SeasonManager::SUMMER, 0}, {SeasonManager::FALL, 1}, {SeasonManager::WINTER, 2}, {SeasonManager::SPRING, 3}};
    // HOUSE in winter is frame 5 + 2 = 7.
    _clip->gotoAndStop(_places.pick() + offsets.value(season));
}

}  // namespace tidewheel::games::zumi::weather
