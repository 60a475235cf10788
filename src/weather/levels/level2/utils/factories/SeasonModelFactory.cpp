/*
 * Turns the text of a season into a model through two chains of comparisons, one for clothes and
 * one for the garden. Each call makes a new object, so items set for one round do not carry over
 * to the next.
 */
#include "weather/levels/level2/utils/factories/SeasonModelFactory.h"

#include "weather/levels/level2/utils/SeasonManager.h"
#include "weather/levels/level2/utils/seasonModels/SeasonModels.h"

namespace tidewheel::games::zumi::weather {

Ref<CharacterModel> SeasonModelFactory::getModel(const QString& season) {
    if (season == SeasonManager::SPRING)
        return make<SpringModel>();
    if (season == SeasonManager::SUMMER)
        return make<SummerModel>();
    if (season == SeasonManager::FALL)
        return make<FallModel>();
    return make<WinterModel>();
}

Ref<BgObjectModel> SeasonModelFactory::getBgModel(const QString& season) {
    if (season == SeasonManager::SPRING)
        return make<ObjSpringModel>();
    if (season == SeasonManager::SUMMER)
        return make<ObjSummerModel>();
    if (season == SeasonManager::FALL)
        return make<ObjFallModel>();
    // Both chains end in winter, so clothes and garden still agree on an unknown text.
    return make<ObjWinterModel>();
}

}  // namespace tidewheel::games::zumi::weather
