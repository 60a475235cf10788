/*
 * Describes an accessory by three strings and gives names to the known ones. BodyPart keeps such
 * values by copy, one for what is shown and one for what fits the season, so changing one never
 * alters the other.
 */
#pragma once

// One thing to wear, or to stand in the garden.

#include <QString>

namespace tidewheel::games::zumi::weather {

struct BodyPartAccessory {
    // These are plain C strings: compare them through a QString, because `==` between two of them
    // compares addresses and not text. None of them says by itself which place it belongs to; that
    // is for `bodyPartId`.
    static constexpr auto REGULAR_HANDS = "REGULAR_HANDS";
    static constexpr auto GLOVES = "GLOVES";
    static constexpr auto WINTER_GLOVES = "WINTER_GLOVES";
    static constexpr auto HAT_SUNGLASSES = "HAT_SUNGLASSES";
    static constexpr auto SCARF_HAT = "SCARF_HAT";
    static constexpr auto RAIN_HAT = "RAIN_HAT";
    static constexpr auto NORMAL_HEAD = "NORMAL_HEAD";
    static constexpr auto REGULAR_SHOES = "REGULAR_SHOES";
    static constexpr auto FLIP_FLOPS = "FLIP_FLOPS";
    static constexpr auto RAIN_BOOTS = "RAIN_BOOTS";
    static constexpr auto SNOW_BOOTS = "SNOW_BOOTS";
    static constexpr auto SWEAT = "SWEAT";
    static constexpr auto RAIN_COAT = "RAIN_COAT";
    static constexpr auto ANORAK = "ANORAK";
    static constexpr auto SHIRT = "SHIRT";
    static constexpr auto COLORED_PANTS = "COLORED_PANTS";
    static constexpr auto SNOW_SUIT = "SNOW_SUIT";
    static constexpr auto NORMAL_PANTS = "NORMAL_PANTS";

    static constexpr auto PUMPKIN = "PUMPKIN";
    static constexpr auto KITE_FLOWERS = "KITE_FLOWERS";
    static constexpr auto RUBBER_RING = "RUBBER_RING";
    static constexpr auto RAIN_UMBRELLA = "RAIN_UMBRELLA";
    static constexpr auto FLOWER = "FLOWER";
    static constexpr auto SKATES = "SKATES";
    static constexpr auto LUGE = "LUGE";
    static constexpr auto SUN_CHAIR = "SUN_CHAIR";
    static constexpr auto BIRD_BATH_FROZEN = "BIRD_BATH_FROZEN";
    static constexpr auto BIRD_BATH_FLOWER = "BIRD_BATH_FLOWER";
    static constexpr auto BUSH_FLOWER = "BUSH_FLOWER";
    static constexpr auto LEAVES = "LEAVES";
    static constexpr auto SCARECROW = "SCARECROW";
    static constexpr auto SAND_CASTLE = "SAND_CASTLE";
    static constexpr auto BEACH_UMBRELLA = "BEACH_UMBRELLA";
    static constexpr auto SNOWMAN = "SNOWMAN";

    // All three members are QStrings, so in a braced list two values in the wrong order still
    // compile. They are empty by default, and a BodyPart returns such an empty accessory until one
    // is set.
    QString id;
    QString keyFrame;  // the label of the frame that shows it
    QString bodyPartId;
};

}  // namespace tidewheel::games::zumi::weather
