/*
 * Checks that a reward obtained in a game counts as unlocked at once, is queued for saving, is
 * found again after a restart and does not show for another child. The tests build a model on the
 * fixture's bus, start it through announceContext and read the names of its rewards back through
 * unlocked.
 */
#include "razover/achievement/AchievementModel.h"

#include "support/sdk/PlatformTest.h"

namespace tidewheel::razover {
namespace {

using namespace testing;
using moxcommon::Medals;

constexpr int GAME = 16;

class AchievementModelTest : public PlatformTest {
protected:
    Ref<AchievementModel> makeModel() { return make<AchievementModel>(context(), bus); }

    void announceContext() {
        bus->dispatchEvent(Event(platform::sdk::SDKContextEvent::INITIALIZED));
        advance(10);
    }

    // Skips null entries: for a game that is not known, getRewards still answers nine places, with
    // nothing in them.
    static QStringList unlocked(const AchievementModel& model, int game = GAME) {
        QStringList names;
        for (const auto& reward : model.getRewards(game)) {
            if (reward && reward->unlocked())
                names.append(reward->name());
        }
        return names;
    }

    Ref<EventDispatcher> bus = make<EventDispatcher>();
};

TEST_F(AchievementModelTest, ARewardIsUnlockedAtOnceQueuedAndFoundAgainAfterARestart) {
    const auto model = makeModel();
    // Three calls, this one made before the context is announced, leave one unlocked reward and
    // one queued save between them.
    model->rewardObtained(GAME, 1, 1);
    announceContext();
    model->rewardObtained(GAME, 2, 1);
    model->rewardObtained(GAME, 0, 1);
    EXPECT_THAT(unlocked(*model), ElementsAre("STEP_4"));
    EXPECT_THAT(unlocked(*model, GAME + 1), IsEmpty());
    EXPECT_THAT(queuedActions(), ElementsAre("achievement.save"));

    settle();
    restartContext();
    const auto later = makeModel();
    later->get();
    advance(10);
    announceContext();
    EXPECT_THAT(unlocked(*later), ElementsAre("STEP_4")) << "records that arrive before the definitions count";
}

TEST_F(AchievementModelTest, AnotherChildDoesNotSeeThemAndAnUnknownGameHasNone) {
    const auto model = makeModel();
    announceContext();
    model->rewardObtained(GAME, 1, 1);
    // The empty answer is in place before the sign-in, so a reward that still showed could only be
    // left over from the child before.
    gateway.answer("achievement.get", Value::list());
    signIn("parent", "sibling");
    model->get();
    EXPECT_THAT(unlocked(*model), IsEmpty());

    EXPECT_THAT(model->getRewards(999), AllOf(SizeIs(9), Each(IsFalse())));
    EXPECT_THAT(model->getMedals(999), AllOf(SizeIs(9), Each(Medals::NONE)));
}

}  // namespace
}  // namespace tidewheel::razover
