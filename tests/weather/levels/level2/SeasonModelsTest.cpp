/*
 * Compares the items that each season puts on a character and in the background with a table
 * written out here. shownIn lets a given function deal an item to each place in turn and joins the
 * resulting frame names, so one string describes a whole season. The last test covers requests for
 * things that the tables do not hold.
 */
#include "core/core/Error.h"
#include "support/core/RuntimeTest.h"
#include "weather/levels/level2/utils/factories/SeasonModelFactory.h"

namespace tidewheel::games::zumi::weather {

namespace {

using SeasonModelsTest = RuntimeTest;

// The items of the hands, feet, head, top, bottom, small object and big object, after `deal` has had each place.
QString shownIn(const QString& season, const std::function<void(CharacterModel&, const QString&)>& deal) {
    QStringList shown;
    for (const Ref<CharacterModel>& model :
         {SeasonModelFactory::getModel(season), Ref<CharacterModel>(SeasonModelFactory::getBgModel(season))}) {
        for (const BodyPart& part : model->bodyParts()) {
            // The item is dealt first and read from the same part afterwards, so shown holds the
            // result of this deal.
            deal(*model, part.id());
            shown.append(part.accessoryValue().keyFrame);
            // A decoy looks like a wrong item but is the right answer, so the item shown equals
            // the answer exactly when the state is DECOY.
            EXPECT_EQ(part.accessoryValue().id == part.answerValue().id, part.state() == BodyPart::DECOY);
        }
    }
    return shown.join(' ');
}

TEST_F(SeasonModelsTest, EverySeasonHasAWrongItemAndADecoyForEveryPlace) {
    const struct {
        const char* season;
        const char* wrongItems;
        const char* decoys;
    } seasons[]{
        {"Spring", "gloves sandals scarfHat raincoat colored pumpkin birdBathFrozen",
         "normal shoes normal sweater normal flowers birdBathFlower"},
        {"Summer", "gloves shoes scarfHat sweater snowpants pumpkin birdBathFrozen",
         "normal sandals hatSunglasses normal colored rubberRing sandCastle"},
        {"Fall", "mitts shoes hatSunglasses sweater colored rubberRing birdBathFrozen",
         "gloves rainBoots rainHat raincoat normal umbrella scarecrow"},
        {"Winter", "normal sandals hatSunglasses sweater colored pumpkin birdBathFlower",
         "mitts snowBoots scarfHat anorak snowpants skates snowman"},
    };
    for (const auto& [season, wrongItems, decoys] : seasons) {
        // Both groups must deal the same items. For Spring the first word, gloves, goes to the
        // hands and the last, birdBathFrozen, to the big object.
        for (const int group : {1, 3}) {
            EXPECT_EQ(shownIn(season, [&](CharacterModel& model,
                                          const QString& place) { model.setReplacableItem(place, group); }),
                      wrongItems);
        }
        EXPECT_EQ(shownIn(season, &CharacterModel::setDecoyItem), decoys);
    }
}

TEST_F(SeasonModelsTest, WhatIsNotInTheTablesIsRefused) {
    const auto model = SeasonModelFactory::getModel("Summer");
    EXPECT_THROW(AccessoryFactory::getAccessory("CAPE"), Error);
    // The big object belongs to the background model, so a character's model refuses to deal one,
    // while a plain lookup returns null instead of throwing.
    EXPECT_THROW(model->setReplacableItem(BodyPart::BIG_OBJECT), Error);
    EXPECT_THROW(model->setDecoyItem(BodyPart::BIG_OBJECT), Error);
    EXPECT_EQ(model->getBodyPart(BodyPart::BIG_OBJECT), nullptr);
}

}  // namespace

}  // namespace tidewheel::games::zumi::weather
