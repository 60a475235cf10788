/*
 * Checks the wrappers that let sounds, clips, colour flashes and the busy spinner pause and go on.
 * Each test starts something, puts it to sleep for much longer than it needs to finish, wakes it
 * and measures how far it got. The rule they share is that sleeping time does not count and that
 * waking resumes only what was running before.
 */
#include "appbase/component/MoxBusyIndicator.h"
#include "appbase/component/sleep/ClipSleepUtils.h"
#include "appbase/component/sleep/SleepableAnimateColor.h"
#include "appbase/component/sleep/SleepableSound.h"
#include "stage/clip/ClipLibrary.h"
#include "support/stage/SoundRecorder.h"
#include "support/stage/StageTest.h"

namespace tidewheel::component {
namespace {

using SleepableWrappers = StageTest;

TEST_F(SleepableWrappers, ASoundGoesOnWhereItStoppedAndReportsItsEndOnce) {
    int ends = 0;
    const auto sound = make<SleepableSound>(fixtureSound("swell"), SleepableSound::Repeat::Once, 0.5, [&] { ++ends; });
    sound->play();
    advance(600);
    sound->sleep();
    advance(5000);
    sound->wakeup();
    EXPECT_NEAR(sound->soundChannel()->position(), 600, 1);
    EXPECT_EQ(sound->soundChannel()->volume(), 0.5);
    advance(1000);
    // A second wake-up with no sleep in between must not play the sound again, which would bring a
    // second end.
    sound->wakeup();
    advance(2000);
    EXPECT_EQ(ends, 1);
}

TEST_F(SleepableWrappers, ALoopStartsAgainAndNeverReportsAnEnd) {
    SoundRecorder heard;
    const auto sound = make<SleepableSound>(fixtureSound("beep"), SleepableSound::Repeat::Loop, 1, [] { FAIL(); });
    // No play() is needed: waking alone starts a loop.
    sound->wakeup();
    advance(1000);
    sound->dispose();
    // take() also empties the recorder, so the last check sees only what started after disposal.
    EXPECT_GE(heard.take().size(), 4);
    advance(1000);
    EXPECT_TRUE(heard.names().isEmpty());
}

TEST_F(SleepableWrappers, OnlyWhatWasPlayingPlaysOnAndFrameListenersAreSilentMeanwhile) {
    const auto library =
        ClipLibrary::parse("symbol Wheel frames 50\nsymbol Cart frames 50\n  part wheel = Wheel", "a.clip");
    const auto cart = library.create("Cart");
    const auto wheel = cart->child("wheel");
    cart->stop();
    int heard = 0;
    cart->addEventListener(Event::ENTER_FRAME, owner(), [&] { ++heard; });

    ClipSleepUtils::sleepClip(cart, {.recursive = true});
    // Sleeping twice must not overwrite what was remembered. The wheel is already halted by now,
    // and recording that would leave it still after waking.
    ClipSleepUtils::sleepClip(cart, {.recursive = true});
    frames(3);
    EXPECT_EQ(wheel->currentFrame(), 1);
    EXPECT_EQ(heard, 0);

    // The wheel is named here and is also a child of the cart, and the null is passed over. Three
    // frames take it from 1 to 4, while the cart, stopped before it slept, stays on 1.
    ClipSleepUtils::wakeAllClips(std::vector<Ref<Clip>>{cart, wheel, nullptr});
    frames(3);
    EXPECT_EQ(wheel->currentFrame(), 4);
    EXPECT_EQ(cart->currentFrame(), 1);
    EXPECT_EQ(heard, 3);
}

TEST_F(SleepableWrappers, AFlashPausesWithItsParentAndASpinnerWithTheTimers) {
    const auto parent = make<Sleepable>();
    const auto field = make<toolkit::Component>();
    const auto flash = make<SleepableAnimateColor>(field);
    flash->setParentSleepableContainer(parent);
    // The flash has not been started yet, so its parent's wake-up must not start it.
    parent->sleep();
    parent->wakeup();
    EXPECT_FALSE(flash->isPlaying());

    flash->play();
    advance(400);
    // The flash has run for 400 ms. The 5000 ms asleep leave it unfinished, and another 700 ms
    // awake bring it to white. The mask leaves only red, green and blue to compare.
    parent->sleep();
    advance(5000);
    EXPECT_NE(field->style(toolkit::Style::CONTENT_BACKGROUND_COLOR).toColor() & 0xFFFFFF, 0xFFFFFFu);
    parent->wakeup();
    advance(700);
    EXPECT_EQ(field->style(toolkit::Style::CONTENT_BACKGROUND_COLOR).toColor() & 0xFFFFFF, 0xFFFFFFu);

    const auto spinner = make<MoxBusyIndicator>();
    stage().addChild(spinner);
    timer::ManagedTimer::pauseAll();
    EXPECT_EQ(timer::ManagedTimer::pausedTimers().size(), 1u);
    // Hidden while its timer is paused, the spinner must also give up that paused timer, or
    // resumeAll() would bring it back.
    spinner->setVisible(false);
    timer::ManagedTimer::resumeAll();
    EXPECT_TRUE(timer::ManagedTimer::activeTimers().empty());
}

}  // namespace
}  // namespace tidewheel::component
