/*
 * Keeps the places and sets a right item, a wrong item or a decoy on each. Derived constructors
 * fill in the answers and the lists of candidates; afterwards a round asks for a wrong item or a
 * decoy by place, and the first candidate for that place is taken.
 */
#include "weather/levels/level2/utils/models/CharacterModel.h"

#include "core/core/Error.h"
#include "framework/cubbyhub/SDKUtils.h"

namespace tidewheel::games::zumi::weather {

namespace {

std::optional<BodyPartAccessory> firstFor(const QString& bodyPartId, const Accessories& accessories) {
    const auto found = std::ranges::find(accessories, bodyPartId, &BodyPartAccessory::bodyPartId);
    return found == accessories.end() ? std::nullopt : std::optional(*found);
}

}  // namespace

CharacterModel::CharacterModel() {
    // A child's clips carry the ids of the places as their names, so one text serves for both.
    for (const char* id : {BodyPart::HANDS, BodyPart::FEET, BodyPart::HEAD, BodyPart::TOP, BodyPart::BOTTOM})
        _bodyParts.emplace_back(id, id);
}

BodyPart* CharacterModel::getBodyPart(const QString& bodyPartId) {
    const auto found = std::ranges::find(_bodyParts, bodyPartId, &BodyPart::id);
    // The pointer leads into _bodyParts and stays good because the list does not grow after
    // construction.
    if (found != _bodyParts.end())
        return &*found;
    cubbyhub::SDKUtils::reportError("[CharacterModel : failed body part request]");
    return nullptr;
}

void CharacterModel::setReplacableItem(const QString& bodyPartId, int group) {
    // Group 3 looks in its own list first and falls back to the ordinary one when that has nothing
    // for the place.
    const auto preferred = group == 3 ? getReplacableItemByBodyPartLv3(bodyPartId) : std::nullopt;
    const BodyPartAccessory wrongItem = preferred ? *preferred : getReplacableitemByBodyPart(bodyPartId);
    if (BodyPart* part = getBodyPart(bodyPartId))
        part->setReplecableItem(wrongItem);
}

void CharacterModel::setDecoyItem(const QString& bodyPartId) {
    // The decoy is looked up first, so a place without one throws and is left unchanged.
    const BodyPartAccessory decoy = getFakeIntruderByBodyPart(bodyPartId);
    if (BodyPart* part = getBodyPart(bodyPartId))
        part->setDecoy(decoy);
}

void CharacterModel::setAnswer(const QString& accessoryId) {
    // An unknown id throws before any place is changed.
    const BodyPartAccessory answer = AccessoryFactory::getAccessory(accessoryId);
    if (BodyPart* part = getBodyPart(answer.bodyPartId))
        part->setAnswerValue(answer);
}

void CharacterModel::addDecoy(const QString& accessoryId) {
    _fakeIntruders.push_back(AccessoryFactory::getAccessory(accessoryId));
}

BodyPartAccessory CharacterModel::getReplacableitemByBodyPart(const QString& bodyPartId) const {
    if (const auto wrongItem = firstFor(bodyPartId, _intruders))
        return *wrongItem;
    throw Error("[CharacterModel : unable to find matching wrong item]");
}

std::optional<BodyPartAccessory> CharacterModel::getReplacableItemByBodyPartLv3(const QString& bodyPartId) const {
    return firstFor(bodyPartId, _lv3Intrudders);
}

BodyPartAccessory CharacterModel::getFakeIntruderByBodyPart(const QString& bodyPartId) const {
    if (const auto decoy = firstFor(bodyPartId, _fakeIntruders))
        return *decoy;
    throw Error("[CharacterModel : unable to find matching fake intruder]");
}

}  // namespace tidewheel::games::zumi::weather
