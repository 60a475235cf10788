#pragma once

// Random numbers in the shapes that games ask for.

#include "core/core/Random.h"

#include <cmath>

namespace tidewheel::games::shared {

struct MathRandom {
    // From 0 to count - 1.
    static int randFloorInt(int count) { return int(std::floor(randNumber(count))); }
    // From 1 to count.
    static int randCeilInt(int count) { return int(std::ceil(randNumber(count))); }
    static double randNumber(double limit) { return Random::unit() * limit; }
    // From -limit to limit, most often near 0.
    static double randBinomial(double limit = 1) { return randNumber(limit) - randNumber(limit); }
    static bool randBoolean() { return Random::unit() < 0.5; }
    static void randomArray(auto& list) { Random::shuffle(list); }
};

}  // namespace tidewheel::games::shared
