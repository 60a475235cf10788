/*
 * Follows a launch from the splash picture to the running application, on a clock that the tests
 * advance themselves. The top level is started with a preloader and a callback that makes the
 * application, and the tests watch how the two overlap: timing, picture, jingle, back key, and
 * sleep and wake-up. The sample application only records what reached it, so a test can tell who
 * handled an event and when.
 */
#include "appbase/common/device/DeviceManager.h"
#include "appbase/common/expansion/IExpansionManager.h"
#include "appbase/moxcommon/application/MoxApplication.h"
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "appbase/moxcommon/splashscreen/AnimatedSplashScreen.h"
#include "appbase/timer/ManagedTimer.h"
#include "core/core/FrameTicker.h"
#include "core/system/Device.h"
#include "core/system/NativeApplication.h"
#include "family/moxui/preloader/MoxSplashScreen.h"
#include "support/stage/SoundRecorder.h"
#include "support/stage/StageTest.h"

namespace tidewheel::moxui {
namespace {

using namespace moxcommon;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto PICTURE = "pictures/splash_en_US.png";

class SampleApplication : public MoxApplication {
public:
    // Static because the application is made by a callback during the launch; a test has to choose
    // before start(), when no instance exists.
    static inline bool release = true;

    bool isRelease() const override { return release; }
    bool isAppStore() const override { return release; }
    using MoxApplication::debugToolBtnVisible;

    Ref<AnimatedSplashScreen> splash;
    // Empty until initializeUi() has run, which is the moment that complete() waits for.
    std::optional<double> completedAt;
    int backKeys = 0;

private:
    void createSplashScreen() override {
        AnimatedSplashScreen::setImage(PICTURE);
        addElement(splash = make<AnimatedSplashScreen>());
    }
    void initializeUi() override { completedAt = Clock::now(); }
    void onBackKeyPressed() override { ++backKeys; }
};

class Launch : public StageTest {
protected:
    static void start() {
        toolkit::TopLevel::instance().start(stage(), {.application = [] { return make<SampleApplication>(); },
                                                      .preloader = [] { return make<MoxSplashScreen>(); },
                                                      .splashScreenImage = [](auto...) { return PICTURE; },
                                                      .splashScreenScaleMode = "stretch"});
    }

    void complete() {
        // Both are asked because for part of the launch there is no application at all, and then
        // one that is not complete.
        ASSERT_TRUE(until([] { return application() && application()->completedAt; }));
    }
    // Null until the top level has made its application.
    static SampleApplication* application() { return as<SampleApplication>(toolkit::Application::topLevel()); }
    static void setActive(bool active) { NativeApplication::instance().setActive(active); }

    const double frame = FrameTicker::instance().frameDuration();
    SoundRecorder sounds;
};

TEST_F(Launch, ThePictureFillsTheScreenForASecondWithTheJingleAndThenFadesInsideTheApplication) {
    World::set<Device>(make<Device>(DeviceFacts::phone()));
    start();
    frames(2);
    EXPECT_EQ(find("launchPicture").getBounds(&stage()), QRectF(0, 0, 1024, 768));
    // Kept to compare with the same spot once the application's own splash has taken over; the
    // picture must not change in between.
    const QRgb shown = colorAt({100, 100});
    EXPECT_THAT(sounds.names(), ElementsAre("intro_short"));

    complete();
    // The second of display is followed by a few frames of work, so completion is expected between
    // one and four frames after it.
    EXPECT_GT(*application()->completedAt, 1000 + frame);
    EXPECT_LT(*application()->completedAt, 1000 + 4 * frame);
    EXPECT_TRUE(MoxApplication::deviceManager()->isPhone());
    EXPECT_EQ(colorAt({100, 100}), shown);
    EXPECT_THAT(texts(), IsEmpty());

    const EventRecorder ends(application()->splash, {SplashScreenEvent::FINISHED});
    application()->splash->finish();
    // The fade ends on the 24th frame, not before.
    frames(23);
    EXPECT_EQ(ends.count(), 0);
    frames(1);
    EXPECT_EQ(ends.count(), 1);
}

TEST_F(Launch, TimeAsleepDoesNotCountAndTheJingleWaits) {
    start();
    advance(400);
    setActive(false);
    advance(10'000);
    EXPECT_FALSE(sounds.playing("intro_short"));
    setActive(true);
    // The jingle resumes where it stopped, after the 400 ms spent awake.
    EXPECT_NEAR(sounds.playing("intro_short")->position(), 400, 1);
    complete();
    // 400 ms awake, 10 000 asleep and the remaining 600 make 11 000, with up to four frames on
    // top.
    EXPECT_NEAR(*application()->completedAt, 11'000 + 2 * frame, 2 * frame);

    // Once it has ended, no wake-up plays it again.
    advance(20'000);
    // Drops the names heard so far, so that only a replay could show up below.
    sounds.take();
    setActive(false);
    setActive(true);
    EXPECT_THAT(sounds.names(), IsEmpty());
}

TEST_F(Launch, AnApplicationMadeWhileTheSplashSleepsSleepsToo) {
    start();
    // Put to sleep straight after the start, before the application exists. It must take over the
    // sleeping state when it is made.
    setActive(false);
    advance(5000);
    EXPECT_TRUE(application()->isSleeping());
    EXPECT_FALSE(application()->completedAt);
    setActive(true);
    complete();
    // 5000 asleep and the full second of the splash still to come.
    EXPECT_GT(*application()->completedAt, 6000);
}

TEST_F(Launch, TheBackKeyQuitsDuringTheSplashAndBelongsToTheApplicationAfterIt) {
    const QString unpacked = app::common::ExpansionTempFolder::path() + "/asset";
    // Stands for unpacked content, which quitting has to delete. The write is asserted, as
    // otherwise the check for its absence would prove nothing.
    ASSERT_TRUE(Files::write(unpacked, "x"));
    const EventRecorder exits(&NativeApplication::instance(), {Event::EXITING});
    start();
    frames(2);
    key(Qt::Key_Back);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(Files::read(unpacked));

    complete();
    // The key pressed during the splash must not have been passed on.
    EXPECT_EQ(application()->backKeys, 0);
    key(Qt::Key_Back);
    // From here on each key press is already handled by a listener, so the second one must not
    // reach the application and the count stays at 1.
    stage().addEventListener(KeyboardEvent::KEY_DOWN, owner(), [](const Event& event) { event.preventDefault(); });
    key(Qt::Key_Back);
    EXPECT_EQ(application()->backKeys, 1);
}

TEST_F(Launch, DeactivationHoldsTheBusAndTimersAndInputReturnsJustAfterWaking) {
    start();
    complete();
    EventRecorder heard(MoxCommonContext::dispatcher(), {"first", "second", "timeout"});
    // Due after 100 ms awake; the 1000 ms of sleep below must not set it off.
    timer::setManagedTimeout([] { MoxCommonContext::dispatch(Event("timeout")); }, 100);
    setActive(false);
    MoxCommonContext::dispatch(Event("first"));
    MoxCommonContext::dispatch(Event("second"));
    advance(1000);
    EXPECT_EQ(heard.count(), 0);

    setActive(true);
    advance(149);
    // Events held during sleep are delivered in the order they were sent, followed by the timeout
    // once its 100 ms have passed.
    EXPECT_THAT(heard.types(), ElementsAre("first", "second", "timeout"));
    setActive(false);
    advance(1000);
    setActive(true);
    advance(149);
    // Input returns 150 ms after waking: still off at 149, on one millisecond later.
    EXPECT_FALSE(application()->mouseChildren());
    advance(1);
    EXPECT_TRUE(application()->mouseChildren());

    MoxCommonContext::dispatch(MoxCommonContextEvent(MoxCommonContextEvent::LOCK_SLEEP_STATE));
    setActive(false);
    // With the sleep state locked the application stays awake, but deactivation still takes its
    // input away.
    EXPECT_FALSE(application()->isSleeping());
    EXPECT_FALSE(application()->mouseChildren());
}

TEST_F(Launch, ADevelopersBuildShowsItsAidsAndLogsUncaughtErrorsThere) {
    // Must be set before start(), as the launch itself makes the application.
    SampleApplication::release = false;
    start();
    complete();
    application()->splash->finish();
    advance(1500);
    tap("debugToolBtn");
    tap("debuggerConsoleBtn");
    // Thrown only after the console has been opened, which is where its text is looked for.
    guarded([] { throw Error("boom"); });
    frames();
    shot("developer-aids");
    EXPECT_TRUE(application()->debugToolBtnVisible());
    const QString shown = texts().join('\n');
    for (const auto* expected : {"24 fps", "Quality : high", "UncaughtError boom"})
        EXPECT_TRUE(shown.contains(expected)) << expected;
    EXPECT_THAT(takeUncaughtErrors(), ElementsAre("boom"));
}

}  // namespace
}  // namespace tidewheel::moxui
