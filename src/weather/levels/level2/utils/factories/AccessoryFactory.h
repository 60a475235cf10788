#pragma once

// Every accessory of the dress-up game. The order matters: a season's wrong item for a place is the first one of that
// place which the season does not exclude.

#include "weather/levels/level2/utils/BodyPartAccessory.h"

#include <QStringList>

#include <vector>

namespace tidewheel::games::zumi::weather {

using Accessories = std::vector<BodyPartAccessory>;

struct AccessoryFactory {
    static const Accessories ALL_BODY_ACCESSORIES;
    static const Accessories ALL_OBJECTS_ACCESSORIES;

    // Throws for an unknown id.
    static BodyPartAccessory getAccessory(const QString& id);
    static Accessories getAllBodyAccessoryExcluding(const QStringList& ids);
    static Accessories getAllObjectAccessoryExcluding(const QStringList& ids);
};

}  // namespace tidewheel::games::zumi::weather
