/*
 * Holds two fixed tables, clothes and garden things, and answers two kinds of question about them:
 * which accessory has an id, and what is left once some ids are taken out. Each accessory joins an
 * id, the frame that shows it and the place it belongs to. Callers get copies, so the tables stay
 * whole.
 */
#include "weather/levels/level2/utils/factories/AccessoryFactory.h"

#include "core/core/Error.h"
#include "weather/levels/level2/utils/BodyPart.h"

namespace tidewheel::games::zumi::weather {

namespace {

using Item = BodyPartAccessory;

// The list comes in by value, so erasing works on a copy and keeps the order of what is left. An
// id that is not in the list has no effect.
Accessories without(Accessories accessories, const QStringList& ids) {
    std::erase_if(accessories, [&](const Item& item) { return ids.contains(item.id); });
    return accessories;
}

}  // namespace

// A frame is looked up on the clip of its place, so "normal" can serve hands, head, top and
// bottom; it is the id that tells accessories apart. Spring excludes NORMAL_HEAD and
// HAT_SUNGLASSES, which makes SCARF_HAT the first head item left.
const Accessories AccessoryFactory::ALL_BODY_ACCESSORIES{
    {Item::REGULAR_HANDS, "normal", BodyPart::HANDS}, {Item::GLOVES, "gloves", BodyPart::HANDS},
    {Item::WINTER_GLOVES, "mitts", BodyPart::HANDS},  {Item::HAT_SUNGLASSES, "hatSunglasses", BodyPart::HEAD},
    {Item::SCARF_HAT, "scarfHat", BodyPart::HEAD},    {Item::RAIN_HAT, "rainHat", BodyPart::HEAD},
    {Item::NORMAL_HEAD, "normal", BodyPart::HEAD},    {Item::REGULAR_SHOES, "shoes", BodyPart::FEET},
    {Item::FLIP_FLOPS, "sandals", BodyPart::FEET},    {Item::RAIN_BOOTS, "rainBoots", BodyPart::FEET},
    {Item::SNOW_BOOTS, "snowBoots", BodyPart::FEET},  {Item::SWEAT, "sweater", BodyPart::TOP},
    {Item::RAIN_COAT, "raincoat", BodyPart::TOP},     {Item::ANORAK, "anorak", BodyPart::TOP},
    {Item::SHIRT, "normal", BodyPart::TOP},           {Item::COLORED_PANTS, "colored", BodyPart::BOTTOM},
    {Item::SNOW_SUIT, "snowpants", BodyPart::BOTTOM}, {Item::NORMAL_PANTS, "normal", BodyPart::BOTTOM},
};

// BIRD_BATH_FROZEN leads the big things, so it is the wrong one in spring, summer and fall; winter
// excludes it and gets BIRD_BATH_FLOWER.
const Accessories AccessoryFactory::ALL_OBJECTS_ACCESSORIES{
    {Item::PUMPKIN, "pumpkin", BodyPart::SMALL_OBJECT},
    {Item::KITE_FLOWERS, "kiteFlowers", BodyPart::SMALL_OBJECT},
    {Item::RUBBER_RING, "rubberRing", BodyPart::SMALL_OBJECT},
    {Item::RAIN_UMBRELLA, "umbrella", BodyPart::SMALL_OBJECT},
    {Item::FLOWER, "flowers", BodyPart::SMALL_OBJECT},
    {Item::SKATES, "skates", BodyPart::SMALL_OBJECT},
    {Item::LUGE, "luge", BodyPart::SMALL_OBJECT},
    {Item::SUN_CHAIR, "beachChair", BodyPart::SMALL_OBJECT},
    {Item::BIRD_BATH_FROZEN, "birdBathFrozen", BodyPart::BIG_OBJECT},
    {Item::BIRD_BATH_FLOWER, "birdBathFlower", BodyPart::BIG_OBJECT},
    {Item::BUSH_FLOWER, "cedar", BodyPart::BIG_OBJECT},
    {Item::LEAVES, "leaves", BodyPart::BIG_OBJECT},
    {Item::SCARECROW, "scarecrow", BodyPart::BIG_OBJECT},
    {Item::SAND_CASTLE, "sandCastle", BodyPart::BIG_OBJECT},
    {Item::BEACH_UMBRELLA, "parasol", BodyPart::BIG_OBJECT},
    {Item::SNOWMAN, "snowman", BodyPart::BIG_OBJECT},
};

BodyPartAccessory AccessoryFactory::getAccessory(const QString& id) {
    for (const Accessories* list : {&ALL_BODY_ACCESSORIES, &ALL_OBJECTS_ACCESSORIES}) {
        if (const auto found = std::ranges::find(*list, id, &Item::id); found != list->end())
            return *found;
    }
    throw Error("[AccessoryFactory : Requested index doesn't exist]");
}

Accessories AccessoryFactory::getAllBodyAccessoryExcluding(const QStringList& ids) {
    return without(ALL_BODY_ACCESSORIES, ids);
}

Accessories AccessoryFactory::getAllObjectAccessoryExcluding(const QStringList& ids) {
    return without(ALL_OBJECTS_ACCESSORIES, ids);
}

}  // namespace tidewheel::games::zumi::weather
