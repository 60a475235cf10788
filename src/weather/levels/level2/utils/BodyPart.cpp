/*
 * Keeps what a place shows apart from what fits there.
 */
#include "weather/levels/level2/utils/BodyPart.h"

namespace tidewheel::games::zumi::weather {

void BodyPart::setAnswerValue(const BodyPartAccessory& accessory) {
    _answerValue = accessory;
    // A wrong item set earlier is kept, so the answer may be set before or after it.
    if (!_accessoryValue)
        _accessoryValue = accessory;
}

void BodyPart::setReplecableItem(const BodyPartAccessory& accessory) {
    _state = CLICKABLE_ITEM;
    _accessoryValue = accessory;
}

void BodyPart::setDecoy(const BodyPartAccessory& accessory) {
    _state = DECOY;
    _accessoryValue = _answerValue = accessory;
}

}  // namespace tidewheel::games::zumi::weather
