/*
 * Plays the level selection through a scripted driver and checks which buttons light, which voices
 * are heard, what a touch would hit and how the back button and back key behave. The fixture waits
 * for the level selection to appear before a test begins. Lit buttons are read from the clips'
 * current labels, so the timing checks follow the animation itself.
 */
#include "core/system/NativeApplication.h"
#include "stage/clip/Clip.h"
#include "support/weather/GameTest.h"

namespace tidewheel::games::zumi::weather {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LevelSelection : public GameTest {
protected:
    LevelSelection() { child().waitForLevelSelection(); }

    void waitToHear(const QString& sound) {
        driver().waitUntil(sound, [&] { return !driver().heard().filter(sound).isEmpty(); });
    }

    // The numbers of the buttons that are lit, such as "13".
    QString litButtons() {
        QString lit;
        for (const QString number : {"1", "2", "3"}) {
            if (as<Clip>(driver().find("lvl" + number + "Btn"))->currentLabel() == "overStop")
                lit += number;
        }
        return lit;
    }

    QString nextLit() {
        // The set lit at the call is remembered, so a call made while "1" is lit waits until a
        // different set lights. A dark moment between two buttons does not count.
        const QString before = litButtons();
        driver().waitUntil("a button to light", [&] { return litButtons() != before && !litButtons().isEmpty(); });
        return litButtons();
    }

    bool shows(const QString& target) { return driver().find(target) != nullptr; }
};

INSTANTIATE_TEST_SUITE_P(On, LevelSelection, testing::Bool(), GameTest::deviceName);

TEST_P(LevelSelection, TheIntroLightsEachButtonInTurnAndThenAllBlink) {
    for (const auto& [button, voice] : {std::pair{"1", "alllevels_b"}, {"2", "alllevels_c"}, {"3", "alllevels_d"}}) {
        EXPECT_EQ(nextLit(), button);
        EXPECT_THAT(driver().heard().last().toStdString(), HasSubstr(voice));
    }
    EXPECT_EQ(nextLit(), "123");
    // By now the buttons must be dark again, or nextLit() would wait for a set other than "123".
    // Of the 4000 between two blinks 2700 then remain, give or take 200.
    driver().wait(1300);
    const double rested = Clock::now();
    EXPECT_EQ(nextLit(), "123");
    EXPECT_NEAR(Clock::now() - rested, 4000 - 1300, 200);
    expectNoErrors();
}

TEST_P(LevelSelection, NoOverlayControlLiesOverAButton) {
    driver().wait(1000);
    for (const char* name : {"lvl1Btn", "lvl2Btn", "lvl3Btn"}) {
        const auto button = as<Clip>(driver().find(name));
        // The corners are moved inwards from the bounds, and what a touch would hit there must be
        // the button itself or something inside it.
        const QRectF face = button->getBounds(&driver().stage()).adjusted(30, 30, -30, -45);
        for (const QPointF corner : {face.topLeft(), face.topRight(), face.bottomLeft(), face.bottomRight()})
            EXPECT_TRUE(button->contains(driver().stage().targetAt(corner))) << name;
    }
}

TEST_P(LevelSelection, AGameIsNamedEnteredAndLeftAgain) {
    EXPECT_FALSE(shows("btnBack"));
    driver().tap("lvl2Btn");
    waitToHear("level2_ro");
    waitToHear("L2_intro");
    EXPECT_FALSE(shows("levelSelect"));
    EXPECT_FALSE(shows("parentCenterBtn"));

    // Clears away "L2_intro", which would otherwise still match the check for "L2_" below.
    driver().takeHeard();
    driver().tap("btnBack");
    waitToHear("alllevels_a");
    EXPECT_THAT(driver().heard().filter("L2_"), IsEmpty());
    EXPECT_TRUE(shows("parentCenterBtn"));
    EXPECT_FALSE(shows("btnBack"));
    expectNoErrors();
}

TEST_P(LevelSelection, TheBackKeyClosesTheApplication) {
    driver().wait(1000);
    EventRecorder application(&NativeApplication::instance(), {Event::EXITING});
    driver().key(Qt::Key_Back);
    EXPECT_THAT(application.types(), ElementsAre(Event::EXITING));
}

}  // namespace
}  // namespace tidewheel::games::zumi::weather
