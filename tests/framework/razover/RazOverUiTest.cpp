/*
 * Plays the reward animation of the overlay, in which a saucer brings a reward and flies home, and
 * checks that its end is announced once per call unless the overlay is disposed. The overlay has
 * to be given its decorators by init() and then started; after that playRewardStepAnimation() runs
 * on the simulated clock. Listeners can hold the reward open through events sent on the overlay
 * itself. The last test does the same for the saucer in the game menu, whose animation is counted
 * in frames.
 */
#include "framework/razover/ui/RazOverUi.h"

#include "core/io/Files.h"
#include "framework/razover/gamemenu/GameMenuDashboard.h"
#include "framework/razover/ui/RewardKidsUiDecorator.h"
#include "support/stage/StageTest.h"

namespace tidewheel::razover {
namespace {

constexpr auto FINISHED = RazOverUiEvent::REWARD_STEP_ANIMATION_FINISHED;
constexpr auto CLICKED = RazOverUiEvent::REWARD_FLYING_SAUCER_CLICKED;

class RazOverUiTest : public StageTest {
protected:
    // Started before the saucer's picture has arrived.
    void show() {
        stage().addChild(overlay);
        overlay->init({make<RewardKidsUiDecorator>(RewardKidsUiDecorator::Positions{200, 60, 30}, true)});
        overlay->start();
        advance(100);
    }

    Ref<RazOverUi> overlay = make<RazOverUi>();
    EventRecorder events{overlay, {FINISHED, CLICKED}};
};

TEST_F(RazOverUiTest, TheSaucerFetchesTheRewardAndComesHome) {
    show();
    const DisplayObject& saucer = find("flyingSaucer");
    EXPECT_EQ(saucer.position(), QPointF(839, 60));

    // The arguments 1, 2, 1 appear as "Game1_Step4", while 2, 0, 7 in the next test appear as
    // "Game2_Step7": with 0 in the middle the last number is the step itself.
    overlay->playRewardStepAnimation(1, 2, 1);
    advance(2000);
    EXPECT_EQ(centerOf(find("Game1_Step4")), QPointF(542, 384));
    EXPECT_NEAR(centerOf(saucer).x(), 542, 1);
    EXPECT_GE(saucer.y(), 0);
    // While it is fetching, the saucer does not answer a tap: the count below stays at 0, clicks
    // included.
    tap(saucer);
    advance(1600);
    EXPECT_EQ(events.count(), 0);

    // Together 4000 since the start, so the end falls between 3600 and 4000. The saucer's return
    // home, after which it can be tapped again, is checked 2000 later.
    advance(400);
    EXPECT_EQ(events.types(), QStringList{FINISHED});
    EXPECT_FALSE(overlay->getChildByName("Game1_Step4"));
    EXPECT_TRUE(overlay->getChildByName("flyingSaucerGlow"));

    advance(2000);
    EXPECT_EQ(saucer.position(), QPointF(839, 60));
    tap("flyingSaucer");
    EXPECT_EQ(events.count(CLICKED), 1);
}

TEST_F(RazOverUiTest, AListenerMayKeepTheRewardUntilItAsksToClose) {
    using Fun = RazOverUiFunRewardStepEvent;
    // Has to be in place before the animation starts. Without preventDefault() the reward closes
    // on its own, as in the test above; with it, the reward still stands at full size after
    // 10,000.
    overlay->addEventListener(Fun::REWARD_FUN_LAUNCH_REQUESTED, owner(),
                              [](const Fun& event) { event.preventDefault(); });
    show();
    overlay->playRewardStepAnimation(2, 0, 7);
    advance(10'000);
    EXPECT_EQ(find("Game2_Step7").scaleX(), 1);

    overlay->dispatchEvent(Fun(Fun::REWARD_FUN_CLOSE_REQUESTED, {}, nullptr));
    advance(2800);
    EXPECT_EQ(events.count(FINISHED), 1);
}

TEST_F(RazOverUiTest, TheEndIsAnnouncedWhateverIsMissing) {
    // With nothing to animate, the end is announced within the call itself, so a caller waiting
    // for it is not left hanging.
    overlay->playRewardStepAnimation(1, 0, 1);
    EXPECT_EQ(events.count(FINISHED), 1) << "without a decorator";

    const QString shipped = Files::applicationFolder();
    // Swapped before show(), because the saucer's picture is requested there. Putting the folder
    // back later brings the reward's picture within reach, but the saucer stays missing.
    Files::setApplicationFolder(scratchFolder());
    show();
    overlay->playRewardStepAnimation(1, 0, 1);
    advance(100);
    EXPECT_EQ(events.count(FINISHED), 2) << "without either picture";

    Files::setApplicationFolder(shipped);
    overlay->playRewardStepAnimation(1, 0, 1);
    advance(4000);
    EXPECT_EQ(events.count(FINISHED), 3) << "without the saucer";
    EXPECT_EQ(overlay->numChildren(), 0);
}

TEST_F(RazOverUiTest, DisposingEndsTheAnimation) {
    show();
    overlay->playRewardStepAnimation(1, 0, 1);
    // Falls before the end would have been announced, so any later event would come from an
    // animation that outlived the overlay.
    advance(2000);
    overlay->dispose();
    advance(10'000);
    EXPECT_EQ(events.count(), 0);
}

using GameMenuTest = StageTest;

TEST_F(GameMenuTest, AStillSaucerDancesTwiceForANewRewardAndThenHovers) {
    const auto menu = make<GameMenuDashboard>();
    const EventRecorder clicks(menu, {GameMenuDashboardEvent::FLYING_SAUCER_CLICK});
    stage().addChild(menu);
    menu->init({make<GameMenuCubbyhubFlyingSaucerDecorator>(QPointF(100, 200))});
    menu->start();
    advance(500);
    tap("flyingSaucer");
    EXPECT_EQ(clicks.count(), 1);
    const auto& animations = find<Clip>("saucerAnims");
    EXPECT_EQ(animations.currentFrameLabel(), "iddle");

    menu->newRewardAvailable();
    // The 100 frames spent asleep must not count. The reward animation is still running at frame
    // 110 and is over by 110 + 14 = 124.
    frames(110);
    menu->sleep();
    frames(100);
    EXPECT_EQ(animations.currentLabel(), "animReward");
    menu->wakeup();
    // Four looks, 14 frames apart, show that the saucer stays at rest and no further dance begins.
    // The label's spelling is that of the clip and has to match it.
    for (int look = 0; look < 4; ++look) {
        frames(14);
        EXPECT_EQ(animations.currentLabel(), "iddle");
    }
}

}  // namespace
}  // namespace tidewheel::razover
