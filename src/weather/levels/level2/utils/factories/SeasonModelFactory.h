#pragma once

// Makes a new model for a season. A text that names no season counts as winter.

#include "weather/levels/level2/utils/models/CharacterModel.h"

namespace tidewheel::games::zumi::weather {

struct SeasonModelFactory {
    static Ref<CharacterModel> getModel(const QString& season);
    static Ref<BgObjectModel> getBgModel(const QString& season);
};

}  // namespace tidewheel::games::zumi::weather
