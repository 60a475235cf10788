/*
 * Opens the reward dashboard with real achievement data and checks what a child sees and hears:
 * greetings, earned rewards, the hub in the dock and the talking Zazz. SetUp() prepares the model
 * and the element data with the gateway down. Each visit() then builds a new dashboard on the
 * shared stage, while the model and the recorded sounds carry on from one visit to the next. Since
 * said() empties the record, a test calls it once after a visit to drop the greeting before it
 * listens for something else.
 */
#include "framework/razover/achievement/AchievementModel.h"
#include "framework/razover/reward/DefaultRewardDashboardDecoratorFactory.h"
#include "sdk/context/model/SDKElementModel.h"
#include "stage/display/Stage.h"
#include "support/sdk/PlatformTest.h"
#include "support/stage/SoundRecorder.h"
#include "support/stage/StageTest.h"

namespace tidewheel::razover {
namespace {

using namespace testing;

// The middles of the first two slots of the second box.
constexpr QPointF FIRST_SLOT(456, 539);
constexpr QPointF SECOND_SLOT(530, 539);
// The colour in which a reward that has not been earned is drawn.
constexpr QRgb SILHOUETTE = 0x0E2D61;

// Makes these helpers public, so that a fixture built on PlatformTest can use them without being a
// StageTest itself.
struct OnStage : StageTest {
    using StageTest::centerOf, StageTest::colorAt, StageTest::find;
};

class RewardDashboardTest : public PlatformTest {
protected:
    void SetUp() override {
        gateway.setCondition(Condition::Down);
        const auto bus = make<EventDispatcher>();
        // The model comes before the INITIALIZED event, as it would otherwise miss it on the bus.
        rewards = make<AchievementModel>(context(), bus);
        bus->dispatchEvent(Event(platform::sdk::SDKContextEvent::INITIALIZED));
        model()->element()->refresh();
        ASSERT_TRUE(until([&] { return model()->element()->elementProgressions().size() == 3; }));
        advance(100);
    }

    // Started before anything has loaded.
    void open() {
        // Only one dashboard may be on the stage at a time, or a search by name could find a part
        // of the old one.
        if (dashboard) {
            dashboard->dispose();
            dashboard->removeFromParent();
        }
        const auto parameters = make<RewardDashboardParameters>(rewards, context(), nullptr);
        dashboard = make<RewardDashboard>(parameters);
        dashboard->init(make<DefaultRewardDashboardDecoratorFactory>()->createDecorators(parameters));
        Stage::instance().addChild(dashboard);
        dashboard->start();
    }

    void visit() {
        open();
        // The boxes arrive some time after the start, so the third one is awaited. A failure here
        // leaves visit() only; the calling test runs on.
        ASSERT_TRUE(until([&] { return dashboard->getChildByName("rewardBox3") != nullptr; }));
        advance(1000);
    }

    static void tap(QPointF point) {
        Stage::instance().pointerPress(point);
        Stage::instance().pointerRelease(point);
    }

    // The endings of the voices' file names, since last asked.
    QString said() {
        return sounds.take().filter("flyingsaucer_").replaceInStrings("Ollo_GENERAL_flyingsaucer_", "").join(' ');
    }

    Ref<AchievementModel> rewards;
    Ref<RewardDashboard> dashboard;
    SoundRecorder sounds;
};

TEST_F(RewardDashboardTest, GreetsEachChildOnceAndThenEveryThirdVisit) {
    // Visits 1, 2 and 5 are greeted, 3 and 4 are silent. By that rhythm a sixth visit would be
    // silent too, so the greeting after the sign-in shows that the count starts afresh for another
    // child.
    for (const auto greeting : {"welcome_nogift", "reward_3", "", "", "welcome_3"}) {
        visit();
        EXPECT_EQ(said(), greeting);
    }
    rewards->rewardObtained(18, 3, 3);
    signIn("parent", "another-child");
    visit();
    EXPECT_EQ(said(), "welcome_1");

    // The saucer's background sound has to end with the dashboard.
    dashboard->dispose();
    EXPECT_FALSE(sounds.playing("Ollo_saucer_amb"));
}

TEST_F(RewardDashboardTest, AnEarnedRewardShowsInColourAndLightsTheHub) {
    rewards->rewardObtained(17, 1, 1);
    visit();
    said();
    EXPECT_NE(OnStage::colorAt(FIRST_SLOT), SILHOUETTE);
    EXPECT_EQ(OnStage::colorAt(SECOND_SLOT + QPointF(16, 0)), SILHOUETTE);

    // The dock fills later than the boxes, so the hub can be looked up only now.
    ASSERT_TRUE(until([&] { return OnStage::find<Sprite>("dock").numChildren() > 0; }));
    const auto& hub = OnStage::find<Sprite>("planet1");
    const int unlit = hub.numChildren();
    tap(FIRST_SLOT);
    advance(2000);
    // A second tap on the same reward must not light the hub twice: it has one child more than
    // before, not two.
    tap(FIRST_SLOT);
    advance(2000);
    // Planets are 200 wide, so x + 100 is the hub's middle.
    EXPECT_NEAR(hub.x() + 100, 532, 1);
    EXPECT_EQ(hub.numChildren(), unlit + 1);

    tap(SECOND_SLOT);
    tap({530, 460});
    EXPECT_EQ(hub.numChildren(), unlit);
    EXPECT_EQ(said(), "reward reward reward_2");
}

TEST_F(RewardDashboardTest, ZazzAnswersInTurnAndMouthsAVoiceAcrossASleep) {
    visit();
    said();
    // Touches alternate between two voices, beginning with welcome_3, so the third touch leaves
    // that voice playing for the checks below.
    for (int touch = 0; touch < 3; ++touch)
        tap(OnStage::centerOf(OnStage::find("zazz")));
    EXPECT_EQ(said(), "welcome_3 reward_3 welcome_3");

    const auto& mouth = OnStage::find<Clip>("zazzMouth");
    const auto voice = [&] { return sounds.playing("Ollo_GENERAL_flyingsaucer_welcome_3"); };
    // Beyond frame 3 the mouth is speaking; frame 1 is the mouth at rest.
    ASSERT_TRUE(until([&] { return mouth.currentFrame() > 3; }, 1000));
    const double position = voice()->position();
    // Sleep ends the voice altogether, and waking starts it again from the position it had
    // reached, not from the beginning.
    dashboard->sleep();
    advance(5000);
    EXPECT_FALSE(voice());
    dashboard->wakeup();
    EXPECT_NEAR(voice()->position(), position, 1);

    // The mouth follows the voice: it rests in a pause, moves again afterwards and stays at rest
    // once the voice is over.
    EXPECT_TRUE(until([&] { return mouth.currentFrame() == 1; }, 3000));
    EXPECT_TRUE(until([&] { return mouth.currentFrame() > 3; }, 3000));
    advance(8000);
    EXPECT_EQ(mouth.currentFrame(), 1);
    EXPECT_TRUE(until([] { return OnStage::find<Clip>("zazzEyes").currentFrame() == 6; }, 3500));
}

TEST_F(RewardDashboardTest, StaysSilentWhenItLoadsUnderAPopUp) {
    open();
    // Everything loads while the dashboard is asleep. The greeting is put off, not lost: it is
    // spoken on waking.
    dashboard->sleep();
    advance(3000);
    EXPECT_THAT(sounds.names(), IsEmpty());
    dashboard->wakeup();
    EXPECT_EQ(said(), "welcome_nogift");
}

}  // namespace
}  // namespace tidewheel::razover
