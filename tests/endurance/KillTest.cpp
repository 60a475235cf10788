#include "endurance/EnduranceTest.h"

#include <QRandomGenerator>

namespace tidewheel {
namespace {

// Few enough that no game is played to its end.
constexpr int KILLS_IN_A_HOUSEHOLD = 10;

class Kills : public EnduranceTest {
protected:
    // The instant is counted from something that the player does, so that it means the same on a slow machine.
    void killALife(Household& home, int game) {
        home.isOnline = _chance.bounded(3) > 0;
        const bool inSynchronisation = home.isOnline && _chance.bounded(3) > 0;
        const int requests = home.requestCount() + _chance.bounded(1, 24);
        const int rounds = _chance.bounded(1, 4);
        const auto player = home.begin(QString("enter=%1 play=6 wait=1000000").arg(game));
        const auto hasPlayed = [&](int count) { return player->output().count("round ") >= count; };
        ASSERT_TRUE(player->runUntil([&] {
            return inSynchronisation ? home.requestCount() >= requests || hasPlayed(6) : hasPlayed(rounds);
        })) << player->finish().message();
        player->runUntil([] { return false; }, QDeadlineTimer(_chance.bounded(inSynchronisation ? 8 : 60)));
        player->kill();

        EXPECT_THAT(player->output().toStdString(), testing::Not(testing::HasSubstr("damaged")));
        home.noteSavedRounds(player->output());
        _inSynchronisation += inSynchronisation;
    }

    QRandomGenerator _chance{quint32(seed())};
    int _inSynchronisation = 0;
};

TEST_F(Kills, LoseNoSavedRound) {
    // A whole household, whose launches come to the prompt to rate the game.
    const int wanted = setting("TIDEWHEEL_KILLS", KILLS_IN_A_HOUSEHOLD);
    int rounds = 0;
    for (int kills = 0; kills < wanted && !HasFailure();) {
        Household home;
        home.isPhone = kills / KILLS_IN_A_HOUSEHOLD % 2;
        home.firstSeed = seed() + kills;
        home.live("sign-up");
        do
            ASSERT_NO_FATAL_FAILURE(killALife(home, 1 + kills % 3));
        while (++kills < wanted && kills % KILLS_IN_A_HOUSEHOLD != 0);

        home.expectNothingLost();
        EXPECT_THAT(filesIn(home.dataFolder(), "*.damaged*"), testing::IsEmpty());
        rounds += home.savedRounds();
        std::cout << kills << " kills, " << _inSynchronisation << " aimed at a request, " << rounds << " rounds saved"
                  << std::endl;
    }
    EXPECT_GT(rounds, 0);
}

}  // namespace
}  // namespace tidewheel
