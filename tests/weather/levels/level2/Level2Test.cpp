/*
 * Plays the dress-up level by tapping places on two characters and two objects, and reads the
 * outcome from the frames of the clips, the lamps of the camera and the sounds. A place with a
 * wrong item changes its frame and lights a lamp, while other places only give the sound of a
 * mistake. When the last lamp is lit, the picture is taken and a new scene follows.
 */
#include "weather/levels/level2/Level2.h"

#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "framework/shared/display/ScreenShield.h"
#include "support/weather/GameTest.h"

namespace tidewheel::games::zumi::weather {

namespace {

using namespace shared;
using moxui::UiNavigationEvent;

class Level2Test : public GameTest {
protected:
    Level2Test() {
        child().enter(2);
        child().waitForQuestion();
    }

    static Clip* part(const QString& path) { return WeatherLevel::instance()->scene()->child(path); }

    // Two objects and five places on each of two wearers, 12 in all. The paths join wearer and
    // place with a dot, as in zumi.hands.
    static std::vector<Clip*> places() {
        std::vector<Clip*> all{part("obj1"), part("obj2")};
        for (const QString wearer : {"zumi.", "nell."}) {
            for (const char* place : {"hands", "head", "feet", "top", "bottom"})
                all.push_back(part(wearer + place));
        }
        return all;
    }

    // One sign a lamp that shows: * for on, o for off.
    static QString lamps() {
        // Hidden lamps are left out, so the length of the text is the number of wrong items to
        // find: ooo at the start, *oo after the first.
        QString signs;
        for (const char* name : {"b1", "b2", "b3", "b4", "b5"}) {
            if (const Clip* lamp = part("camera.camera")->child(name); lamp->visible())
                signs += lamp->currentLabel() == "on" ? '*' : 'o';
        }
        return signs;
    }

    void tap(Clip* place) { driver().tap(driver().touchablePoint(*place).value()); }
    qsizetype timesHeard(const QString& sound) { return driver().heard().filter(sound).size(); }
};

INSTANTIATE_TEST_SUITE_P(On, Level2Test, testing::Bool(), GameTest::deviceName);

TEST_P(Level2Test, OnlyWrongItemsChangeAndEachLightsALamp) {
    QString expected = "ooo";
    int found = 0;
    for (Clip* place : places()) {
        ASSERT_EQ(lamps(), expected);
        // All lamps are lit, so the round is over and further taps would not be answers to it.
        if (found == expected.size())
            break;
        const int frame = place->currentFrame();
        driver().takeHeard();
        tap(place);
        const bool wasWrongItem = place->currentFrame() != frame;
        if (wasWrongItem)
            expected[found++] = '*';
        // A second tap on a corrected place must be silent, and on a right item it counts as
        // another mistake; that is why 0 or 2 bad sounds are expected below. After the last find
        // it is skipped, as the round has ended.
        if (found < expected.size())
            tap(place);
        EXPECT_EQ(timesHeard("good_sfx"), wasWrongItem ? 1 : 0);
        EXPECT_EQ(timesHeard("bad_sfx"), wasWrongItem ? 0 : 2);
    }
    EXPECT_EQ(lamps(), "***");
}

TEST_P(Level2Test, APressDarkensAPlaceUntilTheFingerLiftsAnywhere) {
    Clip* head = part("nell.head");
    driver().press(driver().touchablePoint(*head).value());
    EXPECT_EQ(head->colorTransform().redMultiplier, 0.5);
    driver().release({500, 100});
    EXPECT_EQ(head->colorTransform(), ColorTransform());
}

TEST_P(Level2Test, TapsDuringARewardAreNoAnswers) {
    for (int win = 0; win < 3; ++win)
        child().play({});
    driver().waitUntil("the reward", [] { return !ScreenShield::isUp(); });
    driver().takeHeard();
    for (const char* place : {"zumi.feet", "nell.feet", "obj1", "obj2"})
        tap(part(place));
    EXPECT_EQ(timesHeard("_sfx"), 0);
    // Section -1 is the text after the last onGroupComplete, so attempts logged before the reward
    // do not count.
    EXPECT_FALSE(logged().section("onGroupComplete", -1).contains("roundAttempt"));
}

TEST_P(Level2Test, ThePictureWaitsUnderAPopUpAndThenBringsAnotherSeason) {
    const int garden = part("allBG")->currentFrame();
    child().play({});
    driver().waitUntil("the flash", [&] { return timesHeard("takepicture") > 0; });
    moxcommon::MoxCommonContext::dispatch(UiNavigationEvent(UiNavigationEvent::POPUP_SHOWED));
    driver().wait(9000);
    EXPECT_EQ(part("allBG")->currentFrame(), garden);

    moxcommon::MoxCommonContext::dispatch(UiNavigationEvent(UiNavigationEvent::POPUP_CLOSED));
    child().waitForQuestion();
    // Frames that differ by a multiple of 4 count as the same season here: a change from 1 to 5
    // would fail, from 1 to 6 would pass.
    EXPECT_NE(part("allBG")->currentFrame() % 4, garden % 4);
    EXPECT_EQ(lamps(), "ooo");
    shot("dress-up");
}

}  // namespace

}  // namespace tidewheel::games::zumi::weather
