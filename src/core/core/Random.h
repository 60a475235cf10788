#pragma once

// Chance in play. Secrets and identifiers that must not repeat come from QRandomGenerator::system() instead.

#include "core/core/World.h"

#include <cstdint>
#include <iterator>

namespace tidewheel::inline runtime {

class Random : public Object {
public:
    static Ref<Random> makeDefault();
    // Makes the world's random source one that gives the same numbers at every run.
    static void seed(std::uint32_t seed);

    // From 0 up to, but not including, 1.
    static double unit() { return World::get<Random>().next(); }
    // From 0 to count - 1.
    static int below(std::integral auto count) { return int(unit() * double(count)); }

    static void shuffle(auto& items) {
        for (auto left = std::ssize(items); left > 1; --left)
            std::iter_swap(items.begin() + (left - 1), items.begin() + below(left));
    }

    virtual double next() = 0;
};

}  // namespace tidewheel::inline runtime
