/*
 * Plays the calendar level by dragging or tapping weather stickers onto the days of a week. The
 * helpers find the asked day from the position of the marker and tell a placed sticker by its
 * parent, so the tests do not depend on which week is shown. Most checks then count sounds, which
 * pile up from the moment the fixture has emptied the list. Several tests interfere with the snap
 * sound or leave the game, to see that play continues once or not at all.
 */
#include "core/core/ClassRegistry.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "stage/clip/Clip.h"
#include "support/weather/GameTest.h"
#include "weather/levels/level3/utils/Vocabulary.h"

namespace tidewheel::games::zumi::weather {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class Calendar : public GameTest {
protected:
    Calendar() {
        child().enter(3);
        child().waitForQuestion();
        driver().takeHeard();
    }

    // The middle in stage coordinates, which is what the driver's taps and drags take. The target
    // must exist at the time of the call, as nothing waits for it.
    QPointF middleOf(const QString& target) { return driver().find(target)->getBounds(&driver().stage()).center(); }
    QStringList heard(const QString& sound) { return driver().heard().filter(sound); }

    // From 0, for Sunday.
    int askedColumn() {
        int column = 0;
        // The marker must stand at exactly the x of one of the days, since only a match ends the
        // loop.
        while (driver().find(background(column))->x() != driver().find("marker")->x())
            ++column;
        return column;
    }

    // The first week has two empty days; this is the one that is asked second.
    int laterColumn() {
        // The search starts to the right of the asked day, as the empty days are asked from left
        // to right. It needs one that is still empty.
        int column = askedColumn() + 1;
        while (isPlaced(column))
            ++column;
        return column;
    }

    // Columns count from 0 but the names on the stage from 1, so column 2 is bg3 and its target
    // dropTarget3.
    static QString background(int column) { return QString("bg%1").arg(column + 1); }
    static QString sticker(int column) { return QString("sticker_") + Days::DAYS.at(std::size_t(column)); }
    // The path finds the sticker only inside the drop target of its own day, so a sticker still
    // waiting in its slot does not count as placed.
    bool isPlaced(int column) { return driver().find(QString("dropTarget%1.").arg(column + 1) + sticker(column)); }

    void drag(int stickerColumn, int dayColumn) {
        driver().drag(driver().reach(sticker(stickerColumn)), middleOf(background(dayColumn)));
    }
};

INSTANTIATE_TEST_SUITE_P(On, Calendar, testing::Bool(), GameTest::deviceName);

TEST_P(Calendar, OnlyADropOnTheAskedDayIsAnAnswer) {
    const int asked = askedColumn();
    const int later = laterColumn();
    const QPointF slot = middleOf(sticker(later));
    drag(later, later);
    driver().wait(2000);
    EXPECT_THAT(heard("activity_"), SizeIs(1));
    EXPECT_THAT(heard("wrong"), IsEmpty());
    // The sticker was right for that day but the day was not asked, so it goes back to its slot. A
    // few pixels of difference are allowed.
    EXPECT_LT((middleOf(sticker(later)) - slot).manhattanLength(), 5);

    drag(later, asked);
    driver().wait(1000);
    EXPECT_THAT(heard("wrong"), SizeIs(1));
    // A wrong sticker on the asked day is a mistake, and the same day stays asked.
    EXPECT_EQ(askedColumn(), asked);
    EXPECT_TRUE(child().play({}).success);
    EXPECT_TRUE(isPlaced(asked) && isPlaced(later));
    expectNoErrors();
}

TEST_P(Calendar, TwoTapsPlaceAStickerToo) {
    const int asked = askedColumn();
    driver().tap(sticker(asked));
    driver().tap(middleOf(background(asked)));
    EXPECT_TRUE(isPlaced(asked));
    expectNoErrors();
}

TEST_P(Calendar, TheAskedDayAndTheMonthSayThemselvesAgain) {
    driver().tap(background(laterColumn()));
    driver().wait(1000);
    // An empty day that is not asked says nothing when tapped.
    EXPECT_THAT(driver().heard(), IsEmpty());

    driver().tap(background(askedColumn()));
    child().waitForQuestion();
    EXPECT_THAT(heard(Days::getSoundId(Days::DAYS.at(std::size_t(askedColumn())))), SizeIs(1));
    EXPECT_THAT(heard("weather_"), SizeIs(1));

    driver().tap("monthBtn");
    child().waitForQuestion();
    EXPECT_THAT(heard("_ro"), SizeIs(2));
}

TEST_P(Calendar, PlayGoesOnOnceWhenTheSnapIsCutOffOrMissing) {
    drag(askedColumn(), askedColumn());
    shared::SoundPlayer::stopAllChannels();
    child().waitForQuestion();
    // The next day is announced once the snap has ended, so cutting the snap must bring exactly
    // one announcement.
    EXPECT_THAT(heard("L3_day_"), SizeIs(1));

    shared::GameAssetsProxy::deleteAsset("ZU_G2_L3_calendar_snap");
    EXPECT_TRUE(child().play({}).success);
    child().waitForQuestion();
    EXPECT_THAT(heard("newcalendar"), SizeIs(1));
}

TEST_P(Calendar, TheSceneTakesNoTapsDuringTheSnap) {
    const int later = laterColumn();
    drag(askedColumn(), askedColumn());
    // The later sticker can be an answer only after its day has been asked.
    driver().waitUntil("the next clue", [&] { return !heard("L3_day_").isEmpty(); });
    drag(later, later);
    // These taps go to a point without waiting for the button to take input, so they fall into the
    // time of the last snap. A month heard afterwards would mean that one got through.
    for (int taps = 0; taps < 2; ++taps)
        driver().tap(middleOf("monthBtn"));
    driver().waitUntil("the praise", [&] { return !heard("L3_right_").isEmpty(); });
    EXPECT_THAT(heard("_ro"), IsEmpty());
}

TEST_P(Calendar, WithoutItsSceneItLeadsBackToTheLevelSelection) {
    driver().key(Qt::Key_Back);
    child().waitForLevelSelection();
    // Both names are made to fail, so the scene cannot be built on either kind of device that the
    // suite runs on.
    for (const char* scene : {"Level3Assets", "Level3Assets_iPhone"})
        ClassRegistry::add(scene, []() -> Ref<Object> { throw Error("damaged"); });
    driver().tap("title_l03");
    driver().wait(1000);
    child().waitForLevelSelection();
    child().enter(2);
    EXPECT_TRUE(child().play({}).success);
}

TEST_P(Calendar, NothingFollowsTheSnapOnceTheGameIsLeft) {
    drag(askedColumn(), askedColumn());
    driver().key(Qt::Key_Back);
    child().waitForLevelSelection();
    // The snap was still due to bring the next day when the game was left, so a day heard here
    // would come from a level that is gone.
    EXPECT_THAT(heard("L3_day_"), IsEmpty());
    expectNoErrors();
}

TEST_P(Calendar, LeavingWithAStickerInHandDropsIt) {
    driver().press(driver().reach("sticker_intruder"));
    driver().key(Qt::Key_Back);
    child().waitForLevelSelection();
    // The finger lifts only after the level has gone; the release must find no sticker to drop,
    // and the level must be playable again.
    driver().release({500, 100});
    child().enter(3);
    EXPECT_TRUE(child().play({}).success);
    expectNoErrors();
}

TEST_P(Calendar, HintsLeaveTheStickersTheirPictures) {
    const auto picture = [&] { return as<Clip>(driver().find("sticker_intruder"))->currentLabel(); };
    const QString before = picture();
    for (const char* hint : {"hint1", "hint2", "hint3"}) {
        driver().tap("btnHelp");
        driver().waitUntil(hint, [&] { return !heard(hint).isEmpty(); });
        child().waitForQuestion();
        EXPECT_EQ(picture(), before);
    }
    expectNoErrors();
}

}  // namespace
}  // namespace tidewheel::games::zumi::weather
