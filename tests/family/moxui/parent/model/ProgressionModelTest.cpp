/*
 * Checks the figures that the progression model derives from played rounds and from gateway
 * answers: rates, times, the share of the whole, and averages for an age group. Rounds are played
 * through the fixture, then the model is asked to compute and its games and levels are read. Other
 * tests cover when results are announced, and what happens if games load late or the child changes
 * while a fetch is pending. Expected fractions rest on 3 levels of 9 rounds, 27 for each game.
 */
#include "family/moxui/parent/model/ProgressionModel.h"
#include "sdk/context/model/SDKApplicationModel.h"
#include "sdk/context/model/SDKProgressionModel.h"
#include "support/family/MoxUiTest.h"

namespace tidewheel::moxui {
namespace {

using ProgressFigures = ScriptedMoxUiTest;

TEST_F(ProgressFigures, AGuestsRoundsAddUpPerLevelAndGame) {
    launch();
    const auto model = getProgressionModel();
    ASSERT_EQ(model->elementList().size(), 3u);
    EXPECT_TRUE(model->elementList()[1]->notPlayed());

    playRound(2, 1, 1, false, 3600);
    playRound(2, 1, 1, true, 60);
    playRound(2, 3, 1, false, 30);
    playRound(2, 3, 2, false, 30);
    playRound(2, 3, 3, true, 5);
    const EventRecorder changes(bus(), {ProgressionEvent::DETAILED_PROGRESSION_CHANGED});
    // Computes again from inside the announcement. If unchanged figures were announced too, this
    // would never end; one event is expected for all the computations.
    bus()->addEventListener(ProgressionEvent::DETAILED_PROGRESSION_CHANGED, owner(),
                            [&] { model->calculateDetailedProgress(); });
    EXPECT_FALSE(model->calculateDetailedProgress());
    EXPECT_FALSE(model->calculateDetailedProgress());
    EXPECT_EQ(changes.count(), 1);

    // Ids start at 16 and indexes at 1, so index 2 is game 17.
    const auto game = model->getElementProgression(17);
    ASSERT_EQ(game, model->getElementProgressionFromIndex(2));
    EXPECT_EQ(game->getLevelProgression(1)->successRate(), 50);
    EXPECT_TRUE(game->getLevelProgression(2)->notPlayed());
    EXPECT_EQ(game->getLevelProgression(3)->successRate(), 33);
    // 30 + 30 + 5 = 65 seconds, failed rounds included.
    EXPECT_EQ(game->getLevelProgression(3)->timeToComplete(), "01:05");
    EXPECT_DOUBLE_EQ(game->getLevelProgression(3)->progress(), 1.0 / 9);
    EXPECT_EQ(game->getLevelProgression(4), nullptr);
    // The mean of the levels played, 50 and 33, is 41.5 and loses its fraction. Level 2 was not
    // played and does not pull it down.
    EXPECT_EQ(game->successRate(), 41);
    EXPECT_EQ(game->nbAttempts(), 5);
    // Level 1 took 3600 + 60 seconds and level 3 took 65, which makes 3725.
    EXPECT_EQ(game->timeToComplete(), "01:02:05");
    // Two successful rounds out of 3 games of 27.
    EXPECT_DOUBLE_EQ(profiles()->currentProfile()->progress(), 2.0 / 81);
}

TEST_F(ProgressFigures, GamesThatLoadAfterTheFirstComputationStillShow) {
    launch();
    finishWork();
    const auto games = context()->model()->element();
    // Empties the games before the model is made, so its first computation finds none.
    games->dispose();
    const auto model = make<ProgressionModel>();
    model->calculateDetailedProgress();
    EXPECT_TRUE(model->elementList().empty());
    // With no games there is nothing to divide by, and the result has to be a plain 0.
    EXPECT_EQ(profiles()->currentProfile()->progress(), 0);

    games->refresh();
    finishWork();
    model->calculateDetailedProgress();
    EXPECT_EQ(model->elementList().size(), 3u);
}

TEST_F(ProgressFigures, AnUnavailableGameDoesNotCountTowardsTheWhole) {
    const auto gameRecord = [](int id, bool available) {
        return Value::record({{"element_id", id}, {"is_available", available}});
    };
    gateway.answer("application.get", Value::record({{"element_application",
                                                      Value::list({gameRecord(16, true), gameRecord(18, false)})}}));
    launch();
    context()->model()->application()->refresh();
    finishWork();
    playRound(1, 1, 1);
    getProgressionModel()->calculateDetailedProgress();
    // Game 18 is unavailable and drops out. Game 17 is not in the answer but still counts, which
    // leaves 2 games of 27, or 54 rounds.
    EXPECT_DOUBLE_EQ(profiles()->currentProfile()->progress(), 1.0 / 54);
}

TEST_F(ProgressFigures, TheFurthestRoundIsFoundByLevelStepAndRoundNotByDate) {
    launch();
    finishWork();
    playRound(1, 2, 1);
    advance(5000);
    // Played later and with a higher last figure, but on level 1. The level is compared first, so
    // the earlier round on level 2 stays the furthest.
    playRound(1, 1, 9);
    const auto furthest = context()->model()->progression()->getHighestProgressionForElement(16);
    EXPECT_EQ(furthest->elementProgressionDefinition()->gradeId(), 2);
}

TEST_F(ProgressFigures, EachOverlappingRoundOfFetchesIsAnnouncedOnceEvenWhenAllFail) {
    scriptFamily({"Ada", "Ben", "Cleo"});
    launch();
    finishWork();
    const EventRecorder changes(bus(), {ProgressionEvent::PROFILES_PROGRESSION_CHANGED});
    getProgressionModel()->retreiveProfilesProgress();
    // Starts a second round while the first is still unanswered. Two events are expected, one for
    // each call and not one for each of the three children.
    getProgressionModel()->retreiveProfilesProgress();
    finishWork();
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ProgressFigures, TheAgeGroupNeedsABirthdayAndNeverShowsUnderAnotherChild) {
    scriptFamily({"Ada", "Ben"});
    launch();
    const auto row = [](int grade, int successes, int attempts) {
        return Value::record(
            {{"element_id", 16}, {"grade_id", grade}, {"nb_success", successes}, {"nb_attempts", attempts}});
    };
    gateway.answer(
        "progression.getCrossProgressionForProfile",
        Value::record({{"cross_profile_progressions", Value::list({row(1, 2, 3), row(2, 0, 0), row(7, 1, 1)})}}));
    const auto model = getProgressionModel();
    // Fetched once and kept: the averages are expected to appear on, and vanish from, this same
    // object.
    const auto game = model->getElementProgression(16);
    const auto fetch = [&] {
        model->getProfileCrossProgression();
        finishWork();
    };
    fetch();
    // The current child has no birthday yet, so the scripted answer must leave no trace.
    EXPECT_FALSE(game->hasCrossProgression());

    profiles()->currentProfile()->setBirthdayDate(QDate(2020, 5, 1).startOfDay());
    fetch();
    EXPECT_EQ(game->getLevelProgression(1)->averagePercentage(), 66);
    EXPECT_EQ(game->getLevelProgression(3)->averagePercentage(), -1);
    // Level 1 counts 66 and level 2 counts 0, which gives 33. Level 3, marked -1 for lack of data,
    // and the unknown grade are left out.
    EXPECT_EQ(game->averagePercentage(), 33);

    const EventRecorder changes(bus(), {ProgressionEvent::PROFILES_CROSS_PROGRESSION_CHANGED});
    model->getProfileCrossProgression();
    // The switch comes before the answer for Ada is handled. That answer must be dropped without
    // an event, and the averages already held must go too.
    profiles()->switchProfile(profiles()->getProfileByIndex(2));
    finishWork();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(game->hasCrossProgression());
}

}  // namespace
}  // namespace tidewheel::moxui
