#include "endurance/EnduranceTest.h"

namespace tidewheel {
namespace {

constexpr int LONGEST_LIFE = 15;

class RandomPlay : public EnduranceTest, public testing::WithParamInterface<const char*> {};

// Lives come in fours on one data folder, so that most start on what another left. Every other four begin as a guest.
TEST_P(RandomPlay, BreaksNothingAndAlwaysLeadsBack) {
    const int minutes = setting("TIDEWHEEL_MINUTES", 8);
    const int lifetime = std::clamp(minutes / 2, 1, LONGEST_LIFE);
    for (int life = 0; life * lifetime < minutes; ++life) {
        const int family = life / 4;
        QStringList arguments{"--device",   GetParam(),
                              "--locale",   life % 2 ? "fr_FR" : "en_US",
                              "--seed",     QString::number(seed() + life),
                              "--days",     QString::number(life),
                              "--data-dir", scratchFolder() + '/' + QString::number(family)};
        if (life % 8 == 0)
            arguments << "sign-up";
        PlayerProcess player(arguments << QString("roam=%1").arg(lifetime) << "leave");
        ASSERT_TRUE(player.finish());
        std::cout << (life + 1) * lifetime << " minutes played" << std::endl;
    }
}

INSTANTIATE_TEST_SUITE_P(Endurance, RandomPlay, testing::Values("tablet", "phone"),
                         [](const auto& device) { return device.param; });

}  // namespace
}  // namespace tidewheel
