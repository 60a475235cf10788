#include "endurance/EnduranceTest.h"

namespace tidewheel {
namespace {

constexpr int LONGEST_LIFE = 15;

class RandomPlay : public EnduranceTest, public testing::WithParamInterface<const char*> {};

// Lives alternate between two devices of a household, four each, so that most start on what another left. The first
// signs up, and the second begins as a guest who may sign in to the family's account.
TEST_P(RandomPlay, BreaksNothingAndAlwaysLeadsBack) {
    const int minutes = setting("TIDEWHEEL_MINUTES", 8);
    const int lifetime = std::clamp(minutes / 2, 1, LONGEST_LIFE);
    for (int life = 0; life * lifetime < minutes; ++life) {
        const QString household = scratchFolder() + '/' + QString::number(life / 8);
        QStringList arguments{"--device",       GetParam(),
                              "--locale",       (life + life / 2) % 2 ? "fr_FR" : "en_US",
                              "--seed",         QString::number(seed() + life),
                              "--days",         QString::number(life),
                              "--data-dir",     household + (life % 2 ? "/second" : "/first"),
                              "--gateway-data", household + "/gateway"};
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
