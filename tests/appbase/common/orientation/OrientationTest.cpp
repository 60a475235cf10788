/*
 * Checks how the application's stage is kept in landscape while the device is turned, for devices
 * that follow requests, ignore them, list too few orientations or list none. hold() puts a
 * recording screen in place and builds the helper on the stage, and start() hands that helper to
 * the manager with the three behaviours, so hold() has to come first. The tests then turn the
 * device, move the clock and read the screen's recorded requests.
 */
#include "appbase/common/orientation/OrientationBehaviors.h"
#include "appbase/common/orientation/OrientationManager.h"
#include "support/core/StandIns.h"
#include "support/stage/StageTest.h"

namespace tidewheel::app::common {
namespace {

using enum Orientation;
using testing::ElementsAre;

const QList<Orientation> ALL_FOUR{DEFAULT, UPSIDE_DOWN, ROTATED_LEFT, ROTATED_RIGHT};

class Screen : public ScreenOrientation {
public:
    using ScreenOrientation::ScreenOrientation;

    // Records the request before deciding whether to follow it, so a test can see what was asked
    // for even while the stage stays put.
    void setStageOrientation(Orientation orientation) override {
        requests.append(orientation);
        if (obeys)
            ScreenOrientation::setStageOrientation(orientation);
    }

    QList<Orientation> requests;
    bool obeys = true;
};

// A portrait device, held on its side for the landscape application.
class Orientations : public StageTest {
protected:
    void hold(std::optional<QList<Orientation>> listed, Orientation stageOrientation = ROTATED_RIGHT) {
        screen = install<ScreenOrientation, Screen>(listed);
        screen->setAutoOrients(false);
        screen->turnDevice(ROTATED_LEFT);
        // The qualified call goes past the recording override, so the starting position never
        // shows up in requests.
        screen->ScreenOrientation::setStageOrientation(stageOrientation);
        helper = make<SupportedOrientationsHelper>(&stage());
    }

    void start() {
        manager->init(helper, {make<NormalOrientationBehavior>(0), make<InvertedOrientationBehavior>(1),
                               make<WrongReportedSupportedOrientationBehavior>(2)});
    }

    Ref<Screen> screen;
    Ref<SupportedOrientationsHelper> helper;
    Ref<OrientationManager> manager = make<OrientationManager>();
};

TEST_F(Orientations, ADesktopIsLeftAlone) {
    hold(std::nullopt);
    start();
    // Two seconds is longer than the 800 ms in which the checks end for other devices, so a late
    // request would show up here.
    advance(2000);
    manager->refreshOrientation();
    EXPECT_EQ(manager->activeBehavior(), nullptr);
    EXPECT_TRUE(screen->requests.isEmpty());
}

TEST_F(Orientations, ANormalDeviceIsTurnedUprightAndThenTurnsByItself) {
    hold(ALL_FOUR, ROTATED_LEFT);
    start();
    EXPECT_TRUE(screen->autoOrients());
    // Device and stage turn opposite ways: a device at ROTATED_LEFT needs the stage at
    // ROTATED_RIGHT, and the other way round below.
    EXPECT_EQ(screen->stageOrientation(), ROTATED_RIGHT);
    screen->turnDevice(ROTATED_RIGHT);
    advance(2000);
    EXPECT_EQ(screen->stageOrientation(), ROTATED_LEFT);
    EXPECT_EQ(manager->activeBehavior()->id(), NormalOrientationBehavior::ID);
    EXPECT_TRUE(timer::ManagedTimer::activeTimers().empty());

    manager->dispose();
    EXPECT_FALSE(screen->autoOrients());
}

TEST_F(Orientations, AStageThatDoesNotFollowIsFoundInvertedAfterTwoChecksOfAwakeTimeAndThenPolled) {
    hold(ALL_FOUR, ROTATED_LEFT);
    screen->obeys = false;
    start();
    // The two checks take 800 ms of awake time. 799 ms pass, the 5000 ms spent paused count for
    // nothing, and the last millisecond completes them.
    advance(799);
    timer::ManagedTimer::pauseAll();
    advance(5000);
    EXPECT_FALSE(helper->isDeviceOrientationInverted());
    timer::ManagedTimer::resumeAll();
    advance(1);
    EXPECT_TRUE(helper->isDeviceOrientationInverted());
    EXPECT_EQ(manager->activeBehavior()->id(), InvertedOrientationBehavior::ID);
    // Once inverted, device and stage values are the same: ROTATED_LEFT asks for ROTATED_LEFT.
    EXPECT_EQ(screen->requests.last(), ROTATED_LEFT);

    advance(400);
    screen->setAutoOrients(false);
    screen->requests.clear();
    // One request comes of four polls: ROTATED_LEFT was already asked for, DEFAULT is not
    // landscape, and the second ROTATED_RIGHT repeats the first.
    for (const Orientation held : {ROTATED_LEFT, DEFAULT, ROTATED_RIGHT, ROTATED_RIGHT}) {
        screen->turnDevice(held);
        advance(400);
    }
    EXPECT_THAT(screen->requests, ElementsAre(ROTATED_RIGHT));
}

TEST_F(Orientations, ADeviceThatListsTooFewIsTurnedOnceToOneThatItLists) {
    hold(QList{DEFAULT, UPSIDE_DOWN, ROTATED_LEFT});
    // Switched on beforehand so that the check after start() proves the manager turned it off.
    screen->setAutoOrients(true);
    start();
    EXPECT_FALSE(screen->autoOrients());
    EXPECT_THAT(screen->requests, ElementsAre(ROTATED_LEFT));
}

TEST_F(Orientations, TheDevicesOwnRatioIsFixedAtItsFirstUse) {
    hold(ALL_FOUR, DEFAULT);
    // This first question fixes the ratio while the stage is at DEFAULT. The turn that follows
    // must not change the answers, so the order of these lines matters.
    EXPECT_TRUE(helper->isDeviceOrientationSupportedByApplication(UPSIDE_DOWN));
    screen->setStageOrientation(ROTATED_LEFT);
    EXPECT_FALSE(helper->isDeviceOrientationSupportedByApplication(ROTATED_LEFT));
    EXPECT_TRUE(helper->isDeviceOrientationSupportedByApplication(UNKNOWN));
    EXPECT_EQ(helper->getCorrespondingStageOrientationForDeviceOrientation(UNKNOWN), ROTATED_LEFT);
    EXPECT_EQ(helper->getMatchingSupportedOrientationForRatio(AspectRatio::PORTRAIT), ROTATED_RIGHT);
}

}  // namespace
}  // namespace tidewheel::app::common
