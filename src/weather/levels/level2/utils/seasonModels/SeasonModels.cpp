/*
 * Fills a model for each season from lists of accessory ids. Two base constructors do the work:
 * they set the right items, the decoys and the wrong items, which are whatever the season neither
 * asks for nor tolerates. The season classes only pass in their lists.
 */
#include "weather/levels/level2/utils/seasonModels/SeasonModels.h"

#include "core/core/Random.h"

namespace tidewheel::games::zumi::weather {

using Item = BodyPartAccessory;

SeasonClothesModel::SeasonClothesModel(const QStringList& answers, const QStringList& tolerated) {
    // setAnswer reads the place from the accessory, so the answers can come in any order.
    for (const QString& answer : answers) {
        setAnswer(answer);
        addDecoy(answer);
    }
    _intruders = AccessoryFactory::getAllBodyAccessoryExcluding(answers + tolerated);
}

SeasonObjectsModel::SeasonObjectsModel(const Table& table) {
    // One small and one big thing are drawn for each new model. Both lists must hold at least one
    // id to draw from.
    for (const QStringList& candidates : {table.smallAnswers, table.bigAnswers})
        setAnswer(candidates[Random::below(candidates.size())]);
    for (const QString& decoy : table.decoys)
        addDecoy(decoy);
    // Both candidates for a place are excluded, not just the drawn one, since the other fits the
    // season too.
    _intruders =
        AccessoryFactory::getAllObjectAccessoryExcluding(table.smallAnswers + table.bigAnswers + table.tolerated);
}

// Taken in the order of the accessory table, the wrong items here are GLOVES, SCARF_HAT,
// FLIP_FLOPS, RAIN_COAT and COLORED_PANTS.
SpringModel::SpringModel()
    : SeasonClothesModel({Item::REGULAR_HANDS, Item::NORMAL_HEAD, Item::REGULAR_SHOES, Item::SWEAT, Item::NORMAL_PANTS},
                         {Item::HAT_SUNGLASSES, Item::SHIRT}) {}

SummerModel::SummerModel()
    : SeasonClothesModel(
          {Item::REGULAR_HANDS, Item::HAT_SUNGLASSES, Item::FLIP_FLOPS, Item::SHIRT, Item::COLORED_PANTS},
          {Item::NORMAL_PANTS}) {}

FallModel::FallModel()
    : SeasonClothesModel({Item::GLOVES, Item::RAIN_HAT, Item::RAIN_BOOTS, Item::RAIN_COAT, Item::NORMAL_PANTS},
                         {Item::REGULAR_HANDS}) {}

// GLOVES and REGULAR_SHOES are neither right nor wrong in winter, so the wrong hands are
// REGULAR_HANDS and the wrong feet FLIP_FLOPS.
WinterModel::WinterModel()
    : SeasonClothesModel({Item::WINTER_GLOVES, Item::SCARF_HAT, Item::SNOW_BOOTS, Item::ANORAK, Item::SNOW_SUIT},
                         {Item::GLOVES, Item::REGULAR_SHOES}) {}

// A decoy may also be the drawn answer: FLOWER is on both lists.
ObjSpringModel::ObjSpringModel()
    : SeasonObjectsModel({.smallAnswers = {Item::KITE_FLOWERS, Item::FLOWER},
                          .bigAnswers = {Item::BUSH_FLOWER, Item::BIRD_BATH_FLOWER},
                          .decoys = {Item::FLOWER, Item::BIRD_BATH_FLOWER},
                          .tolerated = {Item::SAND_CASTLE, Item::SUN_CHAIR}}) {}

ObjSummerModel::ObjSummerModel()
    : SeasonObjectsModel({.smallAnswers = {Item::RUBBER_RING, Item::SUN_CHAIR},
                          .bigAnswers = {Item::BEACH_UMBRELLA, Item::SAND_CASTLE},
                          .decoys = {Item::RUBBER_RING, Item::SAND_CASTLE},
                          .tolerated = {Item::FLOWER, Item::BIRD_BATH_FLOWER, Item::KITE_FLOWERS, Item::BUSH_FLOWER}}) {
}

ObjFallModel::ObjFallModel()
    : SeasonObjectsModel({.smallAnswers = {Item::RAIN_UMBRELLA, Item::PUMPKIN},
                          .bigAnswers = {Item::LEAVES, Item::SCARECROW},
                          .decoys = {Item::RAIN_UMBRELLA, Item::SCARECROW},
                          .tolerated = {Item::SUN_CHAIR, Item::KITE_FLOWERS}}) {}

ObjWinterModel::ObjWinterModel()
    : SeasonObjectsModel({.smallAnswers = {Item::LUGE, Item::SKATES},
                          .bigAnswers = {Item::SNOWMAN, Item::BIRD_BATH_FROZEN},
                          .decoys = {Item::SKATES, Item::SNOWMAN},
                          .tolerated = {}}) {}

}  // namespace tidewheel::games::zumi::weather
