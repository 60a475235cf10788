/*
 * Plays the photo level through simulated taps and judges it mainly by the sounds it makes. A clue
 * is answered by tapping the photos that fit it; then the photo that does not fit leaves, and the
 * next clue or the praise follows. The helpers look up the current round at each call, because the
 * level moves on between taps. The heard sounds pile up until they are taken, so the order of
 * taps, waits and takes decides what a test compares.
 */
#include "weather/levels/level1/Level1.h"

#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "support/weather/GameTest.h"

#include <QFileInfo>

namespace tidewheel::games::zumi::weather {

namespace {

using namespace shared;
using moxui::UiNavigationEvent;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class Level1Test : public GameTest {
protected:
    // The 8 seconds let the opening speech run out, and the take throws it away, so that a test
    // starts with an empty list of sounds.
    Level1Test() {
        child().enter(1);
        child().waitForQuestion();
        driver().wait(8000);
        driver().takeHeard();
    }

    static BaseDifficulty& round() { return *as<Level1>(WeatherLevel::instance())->currentDifficulty(); }

    // The holders of the photos that take taps and fit the clue, or do not.
    static std::vector<Clip*> holders(bool fitting) {
        std::vector<Clip*> found;
        for (const Ref<Picture>& picture : round().roundPictures()) {
            // A photo that has left the game no longer listens for clicks. Without this condition
            // it would still be counted, as the round keeps it in its list.
            if (picture->isValid() == fitting && picture->container()->hasEventListener(MouseEvent::CLICK))
                found.push_back(picture->container());
        }
        return found;
    }

    // The value() call throws when no point of the object can be touched, so a covered photo fails
    // the test instead of being tapped in vain.
    void tap(DisplayObject* object) { driver().tap(driver().touchablePoint(*object).value()); }

    // Leaves the game waiting for the sound of the photos that go.
    void answerClue() {
        // The list is made once, before the first tap, so answers that change the photos do not
        // disturb the loop.
        for (Clip* holder : holders(true))
            tap(holder);
    }

    // What is heard until some time from now, by the distinctive end of its name.
    QStringList heardWithin(double milliseconds) {
        // The wait comes first and the take empties the whole list, so sounds made before the call
        // and not yet taken are returned as well.
        driver().wait(milliseconds);
        QStringList names;
        for (const QString& file : driver().takeHeard())
            names.append(QFileInfo(file).baseName().remove("ZU_G2_L1_"));
        return names;
    }

    static QString clueVoice() {
        return PictureCriteria::PICTURE_CLUE_ASSET[round().currentClue()].remove("ZU_G2_L1_");
    }
};

INSTANTIATE_TEST_SUITE_P(On, Level1Test, testing::Bool(), GameTest::deviceName);

TEST_P(Level1Test, ARoundGoesFromClueToClueAndAWrongPhotoCountsOnce) {
    driver().tap("mcMicro");
    EXPECT_THAT(heardWithin(8000), ElementsAre("firstclue", clueVoice()));

    Clip* wrong = holders(false).at(0);
    tap(wrong);
    // The second tap on the same wrong photo must stay silent; the check below allows one
    // image_disabled for both.
    tap(wrong);
    EXPECT_THAT(heardWithin(1000), ElementsAre("image_disabled"));
    tap(holders(true).at(0));
    EXPECT_THAT(heardWithin(4000), ElementsAre("image_selected", "picNextClue"));
    shot("photos-marked");
    answerClue();
    const QStringList heard = heardWithin(9000);
    // One photo was marked before, so answering the clue taps just the other one: a single
    // image_selected is heard before the photo leaves.
    EXPECT_THAT(heard, ElementsAre("image_selected", "image_disapear", "secondclue1", clueVoice()));

    EXPECT_EQ(holders(false).size(), 1u);
    answerClue();
    // The wait runs into the next round, whose clue differs from game to game, so only the first
    // six sounds are compared.
    EXPECT_THAT(heardWithin(20'000).mid(0, 6),
                ElementsAre("image_selected", "image_disapear", "goodchoice", "right_1", "newround1", "firstclue"));
}

TEST_P(Level1Test, PlayGoesOnOnceWhenTheSoundOfLeavingPhotosIsCutOrMissing) {
    answerClue();
    // The next clue follows the end of the leaving sound. Cutting that sound must neither block
    // the game nor start the clue twice, hence the exact count of 1.
    SoundPlayer::stopAllChannels();
    EXPECT_EQ(heardWithin(9000).count("secondclue1"), 1);
    EXPECT_FALSE(ScreenShield::isUp());

    GameAssetsProxy::deleteAsset("ZU_G2_L1_image_disapear");
    answerClue();
    EXPECT_EQ(heardWithin(9000).count("goodchoice"), 1);
}

TEST_P(Level1Test, PlayWaitsUnderAPopUp) {
    answerClue();
    driver().takeHeard();
    moxcommon::MoxCommonContext::dispatch(UiNavigationEvent(UiNavigationEvent::POPUP_SHOWED));
    // The same 9 seconds are enough for the second clue when no pop-up is open, so silence here
    // shows that play is held.
    EXPECT_THAT(heardWithin(9000), IsEmpty());
    moxcommon::MoxCommonContext::dispatch(UiNavigationEvent(UiNavigationEvent::POPUP_CLOSED));
    EXPECT_EQ(heardWithin(9000).count("secondclue1"), 1);
}

TEST_P(Level1Test, LeavingEndsTheRoundAndTakesTheLevelAndItsSparkleAway) {
    const Weak<WeatherLevel> level = WeatherLevel::instance();
    answerClue();
    ASSERT_TRUE(driver().stage().getChildByName("retroGood"));
    driver().key(Qt::Key_Back);
    EXPECT_THAT(heardWithin(15'000), testing::Not(Contains("secondclue1")));
    EXPECT_FALSE(driver().stage().getChildByName("retroGood"));
    // The weak reference expires only when nobody owns the level, so a forgotten listener or timer
    // that still holds it would show up here.
    EXPECT_TRUE(level.expired());
}

TEST_P(Level1Test, HintsComeInTurnAndLeaveAWrongPhotoGrey) {
    Clip* wrong = holders(false).at(0);
    tap(wrong);
    const Filters grey = wrong->filters();
    driver().takeHeard();
    // The third request starts over with the first hint, as there are two.
    for (const char* hint : {"hint_1", "hint_2", "hint_1"}) {
        driver().tap("btnHelp");
        EXPECT_THAT(heardWithin(12'000), ElementsAre(hint));
    }
    EXPECT_EQ(wrong->filters(), grey);
}

TEST_P(Level1Test, NeitherHostNorMicrophoneSpeaksOverAReward) {
    for (int win = 0; win < 3; ++win)
        child().play({});
    driver().waitUntil("the reward", [] { return !ScreenShield::isUp(); });
    driver().takeHeard();
    tap(WeatherLevel::instance()->scene()->child("btnHelp"));
    tap(WeatherLevel::instance()->scene()->child("mcMicro"));
    EXPECT_THAT(heardWithin(1000), IsEmpty());
    shot("photos-reward");
    EXPECT_THAT(heardWithin(20'000), Contains("firstclue"));
}

}  // namespace

}  // namespace tidewheel::games::zumi::weather
