/*
 * Backs Random with a Qt generator, seeded securely by default or from a given number for
 * repeatable play.
 */
#include "core/core/Random.h"

#include <QRandomGenerator>

namespace tidewheel::inline runtime {
namespace {

class GeneratedRandom : public Random {
public:
    explicit GeneratedRandom(const QRandomGenerator& generator) : _generator(generator) {}

    double next() override { return _generator.generateDouble(); }

private:
    // A copy, so draws made elsewhere do not shift this source's sequence.
    QRandomGenerator _generator;
};

}  // namespace

Ref<Random> Random::makeDefault() {
    return make<GeneratedRandom>(QRandomGenerator::securelySeeded());
}

void Random::seed(std::uint32_t seed) {
    World::set<Random>(make<GeneratedRandom>(QRandomGenerator(seed)));
}

}  // namespace tidewheel::inline runtime
