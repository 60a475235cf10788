/*
 * Checks how rewards and medals are earned, queued for the server and read back. The model learns
 * of the context through an event on the bus, so a test makes the model first, announces the
 * context and lets the clock run before it reads anything. Earning something changes the model at
 * once and queues an action for the gateway, and the tests compare both sides. Steps are numbered
 * from 1 within a game, and a game has nine places for each kind.
 */
#include "framework/razover/achievement/AchievementModel.h"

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
        // Gives the answers that follow the announcement time to arrive.
        advance(10);
    }

    static QStringList unlocked(const AchievementModel& model, int game = GAME) {
        QStringList names;
        // The list has a place for each step, and a place without a definition is null, hence the
        // check before use.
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
    // Earned before the context is announced, this reward is not recorded. A level of 0 below has
    // no effect either, so of three calls only level 2, step 1 counts, which is STEP_4, and one
    // action is queued.
    model->rewardObtained(GAME, 1, 1);
    announceContext();
    model->rewardObtained(GAME, 2, 1);
    model->rewardObtained(GAME, 0, 1);
    EXPECT_THAT(unlocked(*model), ElementsAre("STEP_4"));
    EXPECT_THAT(unlocked(*model, GAME + 1), IsEmpty());
    EXPECT_THAT(queuedActions(), ElementsAre("achievement.save"));

    settle();
    // The new context and the new model share nothing in memory with the old ones, so STEP_4 can
    // only come from what was stored.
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
    // The answer has to be ready before get() asks for it. An empty list stands for a sibling who
    // has earned nothing.
    gateway.answer("achievement.get", Value::list());
    signIn("parent", "sibling");
    model->get();
    EXPECT_THAT(unlocked(*model), IsEmpty());

    // An unknown game gives nine empty places, not an empty list, so callers may index by step but
    // have to check what they find.
    EXPECT_THAT(model->getRewards(999), AllOf(SizeIs(9), Each(IsFalse())));
    EXPECT_THAT(model->getMedals(999), AllOf(SizeIs(9), Each(Medals::NONE)));
}

// No game of this app has medals, so their definitions come from the test.
TEST_F(AchievementModelTest, MedalsAreReadByExactProgressAndNeverLowered) {
    using namespace platform::sdk;
    // Builds one definition per step. The category is what makes it a medal: the tests use 2, and
    // looking the same step up as a reward finds nothing.
    const auto definition = [](int id, int game, int category, int step) {
        return make<SDKAchievement>(Value::record({
            {"id", id},
            {"element_id", game},
            {"name", "STEP_" + QString::number(step)},
            {"hash", "medal-" + QString::number(id)},
            {"achievement_definition", Value::record({{"achievement_category_id", category}})},
        }));
    };
    const auto model = makeModel();
    bus->dispatchEvent(Event(SDKContextEvent::INITIALIZED));
    const auto service = context()->service()->achievement();
    // The service's completion event is sent by hand, which gives the model these five
    // definitions. The fifth belongs to another game and must not show up in this one's list.
    service->dispatchEvent(SDKAchievementGetDefinitionServiceEvent(
        SDKAchievementGetDefinitionServiceEvent::ACHIEVEMENT_GET_DEFINITION_COMPLETED,
        {definition(1, GAME, 2, 1), definition(2, GAME, 2, 2), definition(3, GAME, 2, 3), definition(4, GAME, 2, 4),
         definition(5, GAME + 1, 2, 5)}));
    advance(10);
    EXPECT_EQ(model->getAchievement(AchievementModel::REWARD_TYPE, GAME, 1), nullptr) << "a medal is no reward";

    // With -1 as the level the last number is the step itself; level 1 with step 3 comes to the
    // same place, 3.
    model->medalObtained(Medals::GOLD, GAME, -1, 1);
    model->medalObtained(Medals::SILVER, GAME, -1, 2);
    model->medalObtained(Medals::BRONZE, GAME, 1, 3);
    // A progress of 50 matches none of the medals exactly, so step 4 reads as NONE instead of the
    // nearest one.
    model->getAchievement(AchievementModel::MEDAL_TYPE, GAME, 4)->setProgress(50);
    model->medalObtained(Medals::BRONZE, GAME + 1, -1, 5);
    EXPECT_THAT(model->getMedals(GAME),
                ElementsAre(Medals::GOLD, Medals::SILVER, Medals::BRONZE, Medals::NONE, Medals::NONE, Medals::NONE,
                            Medals::NONE, Medals::NONE, Medals::NONE));
    // One action for each of the four medalObtained() calls; setting the progress directly queues
    // nothing.
    EXPECT_EQ(queuedActions().size(), 4);

    model->medalObtained(Medals::SILVER, GAME, -1, 1);
    EXPECT_EQ(queuedActions().size(), 4) << "gold is not lowered to silver";
    // Only an unlocked medal is protected. Silver gives way to bronze here, and the change queues
    // a fifth action, whereas the refused silver above queued none.
    model->medalObtained(Medals::BRONZE, GAME, -1, 2);
    EXPECT_EQ(model->getMedals(GAME).at(1), Medals::BRONZE) << "silver is not unlocked, so it may be replaced";
    EXPECT_EQ(queuedActions().size(), 5);
}

}  // namespace
}  // namespace tidewheel::razover
