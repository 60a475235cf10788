/*
 * Plays a fixture game through the running application, from the level selection into a level, on
 * to the reward screen and back, and checks screens, sounds, saved progress and unlocked rewards
 * on the way. SetUp brings the application to its first screen; the tests then tap clips by name
 * and wait with until, because a screen or a round changes over time and not within the call.
 * Saved answers show up in queuedActions, while the place where a level resumes comes from the
 * progression model. The accessors look their object up again at each call, so they follow the
 * current screen and own nothing between two steps.
 */
#include "appbase/common/device/DeviceManager.h"
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "core/system/NativeApplication.h"
#include "framework/shared/screens/LevelSelectionScreen.h"
#include "framework/shared/screens/RewardScreen.h"
#include "sdk/context/model/SDKProgressionModel.h"
#include "sdk/context/service/SDKPlatformService.h"
#include "support/framework/FixtureGame.h"
#include "support/sdk/PlatformTest.h"
#include "support/stage/SoundRecorder.h"
#include "support/stage/StageTest.h"

namespace tidewheel::games::shared {
namespace {

using namespace testing;
using moxcommon::ContextObjects;
using moxcommon::MoxCommonContext;
using platform::sdk::ISDKProgression;

// The element under which the tests save progress and read rewards; the level resumes from records
// filed under it.
constexpr int ELEMENT = 16;

// The test needs a platform context as well as a stage, and can derive from only one fixture.
struct OnStage : StageTest {
    using StageTest::centerOf, StageTest::find, StageTest::shot;
};

class GameFlowTest : public PlatformContextTest {
protected:
    // The device manager is injected before the application starts, and the SDK context is started
    // and refreshed before the splash ends, so the first screen is built with both in place. A
    // fatal assertion here keeps the test body from running, which lets the tests use the
    // accessors without checking for null.
    void SetUp() override {
        const auto device = make<app::common::DeviceManager>("./device-config.xml");
        device->initialize();
        advance(100);
        MoxCommonContext::inject(ContextObjects::DEVICE_MANAGER, device);
        toolkit::TopLevel::instance().start(Stage::instance(),
                                            {.application = [] { return make<FixtureApplication>(); }});
        ASSERT_TRUE(until([] { return rewards() != nullptr; }));
        startContext(MoxCommonContext::sdkContext(), gateway.address());
        MoxCommonContext::dispatch(Event(platform::sdk::SDKContextEvent::INITIALIZED));
        model()->progression()->refresh();
        application().finishSplash();
        // The operands go from the outside in: manager() dereferences the player, so the player
        // has to be tested first.
        ASSERT_TRUE(until([] { return application().player() && manager() && manager()->currentScreen(); }));
        advance(100);
    }

    static FixtureApplication& application() { return *as<FixtureApplication>(toolkit::Application::topLevel()); }
    static Ref<GameScreensManager> manager() { return application().player()->game()->screensManager(); }
    // Null while the current screen is not a level, for instance after the last round has ended
    // it; winRounds tests for this before it asks for an answer.
    static Ref<FixtureLevel> level() { return as<FixtureLevel>(manager()->currentScreen()); }
    static Ref<moxcommon::IAchievementModel> rewards() {
        return MoxCommonContext::retreive<moxcommon::IAchievementModel>(ContextObjects::ACHIEVEMENT_MODEL);
    }

    // The centre is taken once, so that press and release fall on the same point even if the press
    // moves or removes the clip. A name that is not on stage makes find throw.
    void tap(const QString& name) {
        const QPointF center = OnStage::centerOf(OnStage::find(name));
        Stage::instance().pointerPress(center);
        Stage::instance().pointerRelease(center);
    }

    // The wanted screen can already be current while the preloader is still on stage, so both are
    // tested; a tap made earlier might not reach the screen.
    template <class Kind>
    [[nodiscard]] bool reaches() {
        return until([] { return as<Kind>(manager()->currentScreen()) && !manager()->isPreloaderOnStage(); });
    }

    void enterLevel() {
        tap("title_l01");
        ASSERT_TRUE(reaches<FixtureLevel>());
        advance(50);
    }

    void leave() {
        tap("btnBack");
        ASSERT_TRUE(reaches<LevelSelectionScreen>());
    }

    // Waits before each answer, not after it. On return the last answer has just been tapped and
    // its round may still be ending, so the caller must wait for whatever should follow. A failed
    // assertion leaves this helper but not the test that called it.
    void winRounds(int count) {
        for (; count > 0; --count) {
            ASSERT_TRUE(until([] { return level() && level()->awaitsAnswer(); }));
            tap("right");
        }
    }

    // Saves a round straight through the service, as if it had been played in an earlier session.
    // Time moves on before the date is taken, which spaces out records that are saved in a row.
    void playedBefore(int grade, int step, int round, bool completed) {
        const auto definition = make<ElementProgressionModel>(context())->getElementProgressionDefinitionForRound(
            ELEMENT, grade, step, round);
        advance(2000);
        service()->progression()->save(definition->hash(), Clock::date(), 0, true, completed);
    }

    // As the parents' area does in the running application.
    void rankByFurthestRound() {
        // The result is positive when the first is further on. The grade decides and the name
        // settles a tie: grade 2 step 2 against grade 1 step 3 gives 1 whatever the names, while
        // STEP_1#ROUND_2 follows STEP_1#ROUND_1 as text.
        model()->progression()->setSortHighestProgressionFunction(
            [](const ISDKProgression& a, const ISDKProgression& b) {
                const int grades =
                    a.elementProgressionDefinition()->gradeId() - b.elementProgressionDefinition()->gradeId();
                return grades != 0 ? grades : a.progressionName().compare(b.progressionName());
            });
    }

    ScriptedGateway gateway;
    SoundRecorder heard;
};

TEST_F(GameFlowTest, GoesFromTheSelectionThroughAGroupAndItsRewardToTheDashboardAndBack) {
    for (const auto type : {cubbyhub::SDKEvent::ERROR, cubbyhub::SDKEvent::FATAL_ERROR})
        application().addEventListener(type, owner(), [] { ADD_FAILURE() << "the game reported an error"; });
    EXPECT_EQ(application().player()->game()->x(), -298);
    EXPECT_THROW(OnStage::find("stillImage"), std::exception);
    tap("lvl1Btn");
    ASSERT_TRUE(reaches<FixtureLevel>());
    // Taking the sounds also empties the record, so the list checked after the reward starts
    // without these two.
    EXPECT_EQ(heard.take().count("wipe"), 2);

    tap("wrong");
    EXPECT_THAT(queuedActions(), IsEmpty()) << "answers wait for the end of their round";
    tap("right");
    winRounds(3);
    EXPECT_TRUE(rewards()->getRewards(ELEMENT)[0]->unlocked());
    // Five answers were given, one wrong and four right. Three of them belong to the first round,
    // wrong, right and right, hence its 3 attempts, 2 successes and 1 completion; the other two
    // finish the second and third rounds.
    EXPECT_EQ(queuedActions().count("progression.save"), 5);
    const auto firstRound = model()->progression()->getProgressionByElementProgressionDefinitionName("STEP_1#ROUND_1");
    EXPECT_THAT((std::array{firstRound->nbAttempt(), firstRound->nbSuccess(), firstRound->nbCompleted()}),
                ElementsAre(3, 2, 1));

    ASSERT_TRUE(until([&] { return heard.playing("reward") != nullptr; }));
    advance(1000);
    OnStage::shot("fixture-reward");
    ASSERT_TRUE(until([] { return level()->awaitsAnswer(); }));
    EXPECT_THAT(heard.take(), ElementsAre("voice", "voice", "voice", "voice", "reward", "gauge_zoom"));
    EXPECT_EQ(OnStage::find<Clip>("gauge").currentLabel(), "step_1");
    EXPECT_EQ(level()->currentGroup(), 2);

    // A weak reference, so that the test does not itself keep alive the level that should be gone
    // once the reward screen has replaced it.
    const Weak<FixtureLevel> left = level();
    tap("flyingSaucer");
    ASSERT_TRUE(reaches<RewardScreen>());
    // The opposite of the game's own x of -298, checked at the start, so the two offsets cancel
    // out.
    EXPECT_EQ(manager()->currentScreen()->x(), 298);
    advance(2000);
    OnStage::shot("fixture-dashboard");
    EXPECT_TRUE(left.expired());
    leave();
}

TEST_F(GameFlowTest, ResumesAfterTheFurthestRound) {
    rankByFurthestRound();
    const struct {
        int grade, step, round;
        bool completed;
        int group, nextRound;
        bool isFinished = false;
    } cases[] = {
        {1, 1, 2, true, 1, 3}, {1, 1, 3, true, 2, 1}, {1, 3, 3, true, 4, 1},  {2, 2, 1, false, 5, 1},
        {1, 2, 1, true, 5, 1}, {3, 2, 3, true, 9, 1}, {3, 3, 3, false, 7, 1}, {3, 3, 3, true, 7, 1, true},
    };
    // The records add up from case to case, so a row depends on those above it. Grades have three
    // steps, which makes the group (grade - 1) * 3 + step: grade 2 step 2 is group 5. The row
    // after it saves grade 1 step 2, which is less far, and the level still opens at group 5. The
    // last round of all leads back to group 7, the first of grade 3, and marks the game as
    // finished if it was completed.
    for (const auto& played : cases) {
        playedBefore(played.grade, played.step, played.round, played.completed);
        enterLevel();
        EXPECT_EQ(std::tuple(level()->currentGroup(), level()->currentRound(), level()->isGameFinished()),
                  std::tuple(played.group, played.nextRound, played.isFinished));
        leave();
    }
}

TEST_F(GameFlowTest, AGroupLeftHalfwayNeedsOnlyItsRemainingRoundsAndTheLastEndsTheLevel) {
    // With grade 3 step 2 completed, the level opens at group 9, the last one, whose reward is at
    // index 8.
    playedBefore(3, 2, 3, true);
    enterLevel();
    winRounds(2);
    ASSERT_TRUE(until([] { return level()->awaitsAnswer(); }));
    tap("wrong");
    leave();
    // The record saved in advance and the two rounds won make three; the wrong answer belonged to
    // a round that never ended.
    EXPECT_EQ(queuedActions().size(), 3) << "the unfinished round is dropped";
    EXPECT_FALSE(GameAssetsProxy::getAsset("scene"));

    enterLevel();
    winRounds(1);
    ASSERT_TRUE(reaches<LevelSelectionScreen>());
    EXPECT_TRUE(rewards()->getRewards(ELEMENT)[8]->unlocked());
    // Closing the stores first makes the check open the store anew.
    LocalStore::closeAll();
    EXPECT_EQ(LocalStore::open("fixture")->get("level1"), Value(true));
}

TEST_F(GameFlowTest, AnswersAreFiledUnderTheFirstRoundWhenTheResumeFindsNoPlace) {
    // A round that the platform has since withdrawn.
    const Value withdrawn = Value::record({{"id", 999'999}, {"hash", "withdrawn"}, {"element_id", ELEMENT}});
    // Stored progressions are kept by parent and child, so the sign-in has to use the same pair as
    // the record below.
    signIn("parent", "child");
    // The record carries the right element, so it becomes the highest progression, but its
    // definition has no place among the level's rounds.
    const Value record = Value::record({{"element_progression_id", 999'999}, {"element_progression", withdrawn}});
    platform::sdk::StoredProgressions(*cache(), "parent", "child").put(record, "withdrawn", "999999");
    model()->progression()->refresh();
    ASSERT_TRUE(until([&] { return model()->progression()->getHighestProgressionForElement(ELEMENT) != nullptr; }));
    enterLevel();
    EXPECT_THAT(logged().toStdString(), HasSubstr("Could'nt find elementDefinition"));

    winRounds(1);
    EXPECT_TRUE(model()->progression()->getProgressionByElementProgressionDefinitionName("STEP_1#ROUND_1"));
}

TEST_F(GameFlowTest, APopUpPausesTheVoiceAndResumesItAtTheSamePlace) {
    enterLevel();
    tap("right");
    advance(400);
    const double position = heard.playing("voice")->position();
    MoxCommonContext::dispatch(Event(MoxUiEvents::POPUP_SHOWED));
    // Shown twice and closed once: a single close is enough to resume, so pop-ups are not counted.
    MoxCommonContext::dispatch(Event(MoxUiEvents::POPUP_SHOWED));
    advance(10'000);
    EXPECT_FALSE(heard.playing("voice") || level()->awaitsAnswer());

    MoxCommonContext::dispatch(Event(MoxUiEvents::POPUP_CLOSED));
    EXPECT_NEAR(heard.playing("voice")->position(), position, 0.001);
    EXPECT_TRUE(until([] { return level()->awaitsAnswer(); }));
}

TEST_F(GameFlowTest, TheBackKeySilencesALevelIsIgnoredUnderThePreloaderAndClosesFromTheSelection) {
    EventRecorder exits(&NativeApplication::instance(), {Event::EXITING});
    const auto pressBack = [] { Stage::instance().keyDown(Qt::Key_Back); };
    pressBack();
    enterLevel();
    tap("right");
    advance(300);
    pressBack();
    EXPECT_FALSE(heard.playing("voice"));
    // The level is already being left, so neither this press nor the GO_BACK event may go back a
    // second time and close the application.
    pressBack();
    MoxCommonContext::dispatch(GameNavigationEvent(GameNavigationEvent::GO_BACK));
    ASSERT_TRUE(reaches<LevelSelectionScreen>());
    EXPECT_EQ(exits.count(), 0);

    GameNavigationEvent hide(GameNavigationEvent::HIDE_BACK_BUTTON);
    // A payload counts if it is a boolean. After the text "true" the back key does nothing, and
    // after the value true it exits once.
    for (const Value& payload : {Value("true"), Value(true)}) {
        hide.payload = payload;
        MoxCommonContext::dispatch(hide);
        pressBack();
        EXPECT_EQ(exits.count(), payload.isBoolean() ? 1 : 0);
    }
}

TEST_F(GameFlowTest, ALevelThatCannotBeBuiltLeadsBackToAWorkingSelection) {
    for (const auto button : {"lvl2Btn", "lvl3Btn"}) {
        tap(button);
        // The selection is still the current screen just after the tap, so without waiting for the
        // preloader the next check would pass before the level had even been tried.
        ASSERT_TRUE(until([] { return manager()->isPreloaderOnStage(); }));
        ASSERT_TRUE(reaches<LevelSelectionScreen>());
    }
    EXPECT_THAT(logged().toStdString(), HasSubstr("lost.clip"));
    enterLevel();

    // The player is removed with a level open, and nothing in that level may keep the game alive.
    const Weak<MoxMobileGame> game = application().player()->game();
    application().player()->removeFromParent();
    advance(100);
    EXPECT_TRUE(game.expired());
}

TEST_F(GameFlowTest, ALevelsRewardWrapperPlaysOverItAndThenEndsIt) {
    enterLevel();
    GameAssetsProxy::getInstance()->loadAssets({make<GameAsset>("level1Reward", "Curtain")});
    advance(5);
    // The test holds its own reference, so the wrapper can still be asked for its stage after the
    // level has ended.
    const auto wrapper = make<RewardWrapper>(1);
    level()->dispatchEvent(RewardEvent(RewardEvent::SHOW_REWARD, 1, wrapper));
    EXPECT_TRUE(wrapper->stage());
    ASSERT_TRUE(reaches<LevelSelectionScreen>());
    EXPECT_FALSE(wrapper->stage());
}

TEST_F(GameFlowTest, ScreensStillChangeWhenThePreloaderHasNoClip) {
    GameAssetsProxy::deleteAsset("preloader");
    bool isReady = false;
    // Even without a clip the preloader has to wait for the condition, so a second passes with no
    // event; then the swap comes before the end.
    const auto preloader = make<PreloaderManager>(make<BasicPreloader>(), make<Sprite>(), [&] { return isReady; });
    EventRecorder events(preloader, {GameEvent::SWAP_SCREEN, GameEvent::PRELOADER_DONE});
    preloader->showPreloader();
    advance(1000);
    EXPECT_EQ(events.count(), 0);
    isReady = true;
    advance(1000);
    EXPECT_THAT(events.types(), ElementsAre("swapScreen", "PRELOADER_DONE"));
}

TEST(LevellingFileTest, PositionCountsAndOddNumbersAreKept) {
    // Levels are found at any depth and filed by position, so the one with id 3 is at index 0. A
    // group without rounds counts as 0, a group nested in another tag is left out, and text that
    // is no number becomes NaN.
    const Value table = MobileGamePlayer::getThresholds(
        R"(<game><any><level id="3"><group rounds="4"/><group/><x><group rounds="9"/></x></level></any>
                 <level><group rounds="many"/></level></game>)");
    EXPECT_EQ(table.at(0), Value::list({4, 0}));
    EXPECT_TRUE(std::isnan(table.at(1).at(0).toNumber()));
}

}  // namespace
}  // namespace tidewheel::games::shared
