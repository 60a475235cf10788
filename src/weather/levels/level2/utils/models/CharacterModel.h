#pragma once

// A set of places for one round: what fits the season on each, and what to put there as a wrong item or as a decoy.

#include "core/core/Object.h"
#include "weather/levels/level2/utils/BodyPart.h"
#include "weather/levels/level2/utils/factories/AccessoryFactory.h"

namespace tidewheel::games::zumi::weather {

class CharacterModel : public Object {
public:
    // The five places of a child.
    CharacterModel();

    const std::vector<BodyPart>& bodyParts() const { return _bodyParts; }
    // Null, and reported, when the model has no such place.
    BodyPart* getBodyPart(const QString& bodyPartId);

    // Both throw when the season has nothing of the kind for the place.
    void setReplacableItem(const QString& bodyPartId, int group = 1);
    void setDecoyItem(const QString& bodyPartId);

protected:
    explicit CharacterModel(std::vector<BodyPart> bodyParts) : _bodyParts(std::move(bodyParts)) {}

    // Makes the accessory the answer of the place that it belongs to.
    void setAnswer(const QString& accessoryId);
    void addDecoy(const QString& accessoryId);

    Accessories _intruders;
    Accessories _lv3Intrudders;  // preferred in group 3

private:
    BodyPartAccessory getReplacableitemByBodyPart(const QString& bodyPartId) const;
    std::optional<BodyPartAccessory> getReplacableItemByBodyPartLv3(const QString& bodyPartId) const;
    BodyPartAccessory getFakeIntruderByBodyPart(const QString& bodyPartId) const;

    std::vector<BodyPart> _bodyParts;
    Accessories _fakeIntruders;
};

// The small and the big thing in the garden.
class BgObjectModel : public CharacterModel {
public:
    BgObjectModel() : CharacterModel({{BodyPart::SMALL_OBJECT, "obj1"}, {BodyPart::BIG_OBJECT, "obj2"}}) {}
};

}  // namespace tidewheel::games::zumi::weather
