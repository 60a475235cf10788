#include "framework/razover/reward/RewardEvents.h"
#include "support/weather/GameTest.h"

#include <QRegularExpression>

#include <set>

namespace tidewheel::games::zumi::weather {
namespace {

constexpr int GROUPS = 9;
constexpr int WINS_PER_GROUP = 3;
// No game forgives this many.
constexpr int TOO_MANY_MISTAKES = 3;
constexpr double FINGER_WIDTH = 32;

class Playthrough : public GameTest {
protected:
    void expectRound(ScriptedChild::Round round, int game, int group, bool isWon) {
        const cubbyhub::SDKRoundData judged = child().play(round);
        EXPECT_EQ(std::tuple(judged.level, judged.group, judged.success), std::tuple(game, group, isWon));
    }

    // Each group has a slip and a hint, and every third one a lost round too.
    void playGroups(int game, int first, int last) {
        for (int group = first; group <= last; ++group) {
            child().waitForQuestion();
            shot(QString("game%1-group%2").arg(game).arg(group));
            if (group % 3 == 0)
                expectRound({.mistakes = TOO_MANY_MISTAKES}, game, group, false);
            for (int win = 0; win < WINS_PER_GROUP; ++win)
                expectRound({.mistakes = win == 1 ? 1 : 0, .asksForHint = win == 2}, game, group, true);
        }
    }

    void playWholeGame(int game) {
        child().enter(game);
        playGroups(game, 1, GROUPS);
        child().waitForLevelSelection();
    }

    // Touches every box all over, and counts the different rewards that answer as won.
    int rewardsOnTheDashboard() {
        using razover::RewardBoxEvent;
        driver().tap("GameMenuDashboard");
        driver().reach("rewardBox1");
        driver().wait(4000);
        shot("rewards");
        std::set<Bitmap*> won;
        for (const char* name : {"rewardBox1", "rewardBox2", "rewardBox3"}) {
            const auto box = driver().find(name);
            box->addEventListener(RewardBoxEvent::REWARD_CLICKED, owner(), [&](const RewardBoxEvent& touched) {
                if (touched.item().unlocked)
                    won.insert(touched.item().reward);
            });
            const QRectF area = box->getBounds(&driver().stage());
            for (double y = area.top(); y < area.bottom(); y += FINGER_WIDTH) {
                for (double x = area.left(); x < area.right(); x += FINGER_WIDTH)
                    driver().tap(QPointF(x, y));
            }
            box->removeEventListeners(owner());
        }
        return int(won.size());
    }
};

INSTANTIATE_TEST_SUITE_P(On, Playthrough, testing::Bool(), GameTest::deviceName);

TEST_P(Playthrough, WonRoundsStillCountAfterLeavingInTheMiddleOfAGroup) {
    child().enter(3);
    for (int win = 1; win < WINS_PER_GROUP; ++win)
        expectRound({}, 3, 1, true);
    driver().key(Qt::Key_Back);

    child().enter(3);
    expectRound({}, 3, 1, true);
    expectRound({}, 3, 2, true);
    expectNoErrors();
}

// A hint keeps the child's touches from starting a voice at once after it, but never silences the game's own voices.
TEST_P(Playthrough, ThePraiseAndTheNextQuestionAreSaidAlsoWhenTheRoundEndsRightAfterAHint) {
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        child().enter(game);
        expectRound({.answersRightAfterHints = true}, game, 1, true);
        child().waitForQuestion();
        const QStringList heard = driver().heard();
        EXPECT_FALSE(heard.filter(QRegularExpression("_right_|_endround_")).isEmpty()) << heard.join(' ').toStdString();
        EXPECT_FALSE(heard.filter("_newround").isEmpty()) << heard.join(' ').toStdString();
        driver().key(Qt::Key_Back);
    }
    expectNoErrors();
}

TEST_P(Playthrough, AChildEarnsEveryRewardAcrossARestart) {
    // The application lives as long as its process, so its first life takes one of its own, and ends without warning.
    const auto firstLife = [this] {
        playWholeGame(1);
        child().enter(2);
        playGroups(2, 1, 4);
        child().waitForQuestion();
        expectNoErrors();
        std::_Exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    };
    ASSERT_EXIT(firstLife(), testing::ExitedWithCode(EXIT_SUCCESS), "");

    child().enter(2);
    playGroups(2, 5, GROUPS);
    playWholeGame(3);
    EXPECT_EQ(rewardsOnTheDashboard(), 27);
    expectNoErrors();
}

}  // namespace
}  // namespace tidewheel::games::zumi::weather
