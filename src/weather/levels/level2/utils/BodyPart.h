#pragma once

// One place that shows an accessory: a part of a child's body, or a spot in the garden.

#include "weather/levels/level2/utils/BodyPartAccessory.h"

#include <optional>

namespace tidewheel::games::zumi::weather {

class BodyPart {
public:
    static constexpr auto HANDS = "hands";
    static constexpr auto HEAD = "head";
    static constexpr auto FEET = "feet";
    static constexpr auto TOP = "top";
    static constexpr auto BOTTOM = "bottom";
    static constexpr auto SMALL_OBJECT = "smallObject";
    static constexpr auto BIG_OBJECT = "bigObject";

    static constexpr auto LOCKED = "LOCKED";
    static constexpr auto DECOY = "GOOD_CLICKABLE";
    static constexpr auto CLICKABLE_ITEM = "CLICKABLE_ITEM";

    BodyPart(QString id, QString instanceName) : _id(std::move(id)), _instanceName(std::move(instanceName)) {}

    const QString& id() const { return _id; }
    // The name of the clip that shows the place.
    const QString& instanceName() const { return _instanceName; }
    const QString& state() const { return _state; }
    bool clickable() const { return _state != LOCKED; }

    // What the place shows when the round starts.
    const BodyPartAccessory& accessoryValue() const { return _accessoryValue ? *_accessoryValue : _answerValue; }
    // What fits the season.
    const BodyPartAccessory& answerValue() const { return _answerValue; }

    void setAnswerValue(const BodyPartAccessory& accessory);
    void setReplecableItem(const BodyPartAccessory& accessory);
    void setDecoy(const BodyPartAccessory& accessory);

private:
    QString _id;
    QString _instanceName;
    QString _state = LOCKED;
    std::optional<BodyPartAccessory> _accessoryValue;
    BodyPartAccessory _answerValue;
};

}  // namespace tidewheel::games::zumi::weather
