/*
 * Plays single rounds against a small table of thresholds and checks which events follow and in
 * what order. One recorder listens both to the host and to the levelling data, so its list shows
 * how the outcome events and the host's update events interleave. The record given to the game is
 * also the one the data writes to, which lets the tests read results such as the rewards straight
 * from it.
 */
#include "support/framework/HostedTest.h"

namespace tidewheel::cubbyhub {
namespace {

using namespace testing;
using Outcome = SDKLevellingDataEvent;

class SDKLevellingDataTest : public HostedTest {
protected:
    // The recorder starts on the host alone, because the levelling data can be fetched only once
    // the game has its record; the outcome events are added here.
    SDKLevellingDataTest() {
        game->setLevellingData(record);
        data = game->getLevellingData();
        events.listen(data, {Outcome::ROUND_COMPLETE, Outcome::GROUP_COMPLETE, Outcome::LEVEL_COMPLETE});
    }

    // Clearing first means that the result holds the events of this one round, in the order they
    // were sent.
    QStringList play(int level, int group, bool won) {
        events.clear();
        data->addRound("round", level, group, won, "note");
        return events.types();
    }

    // Wins needed, by level and then by group, both counted from 1: level 1 asks for 2 wins in
    // group 1 and 1 win in group 2.
    const Value record = Value::record({{"thresholds", Value::list({Value::list({2, 1}), Value::list({0, NAN, 1})})}});
    EventRecorder events{host,
                         {SDKEvent::UPDATE_LEVELLINGDATA, SDKEvent::SET_GROUPCOMPLETED, SDKEvent::SET_LEVELCOMPLETED}};
    Ref<SDKLevellingData> data;
};

TEST_F(SDKLevellingDataTest, WonRoundsCompleteGroupsAndTheLastGroupItsLevel) {
    EXPECT_THAT(play(1, 1, true), ElementsAre("ROUND_COMPLETE", "UPDATE_LEVELLINGDATA"));
    // A lost round counts as attempted but not as won, so the third round completes the group with
    // 2 wins out of 3.
    EXPECT_THAT(play(1, 1, false), ElementsAre("ROUND_COMPLETE", "UPDATE_LEVELLINGDATA"));
    EXPECT_THAT(play(1, 1, true), ElementsAre("GROUP_COMPLETE", "SET_GROUPCOMPLETED", "UPDATE_LEVELLINGDATA"));
    const auto& group = events.at<Outcome>(0);
    EXPECT_EQ(group.numOfRoundsSuccessfulForCurrentGroup(), 2);
    EXPECT_EQ(group.numOfRoundsAttemptedForCurrentGroup(), 3);
    EXPECT_EQ(group.numOfGroupsSuccessfulForCurrentLevel(), 1);
    EXPECT_EQ(group.lastRound().customData, Value("note"));
    EXPECT_TRUE(events.last<SDKEvent>().data().isSame(record));
    // The custom data travels with the event only; the stored round does not have it.
    EXPECT_TRUE(data->getLastRound()->customData.isNull());

    // This round in level 2 has to survive the end of level 1, which clears the rounds of level 1
    // alone.
    play(2, 2, true);
    EXPECT_THAT(play(1, 2, true),
                ElementsAre("LEVEL_COMPLETE", "UPDATE_LEVELLINGDATA", "SET_LEVELCOMPLETED", "UPDATE_LEVELLINGDATA"));
    EXPECT_TRUE(events.at<Outcome>(0).showReward());
    EXPECT_EQ(data->getHighestGroupCompleted(1), 0);
    EXPECT_THAT(data->getRounds(1), IsEmpty());
    EXPECT_THAT(data->getRounds(2), SizeIs(1));

    // Level 1 is already among the rewards, so winning again shows none and adds no second 1 to
    // the list.
    play(1, 2, true);
    EXPECT_FALSE(events.at<Outcome>(0).showReward());
    EXPECT_EQ(record["rewards"], Value::list({1}));
}

TEST_F(SDKLevellingDataTest, OddThresholdsAndRounds) {
    // A threshold of 0 is met even by a lost round, as 0 wins are enough. NAN is never met, since
    // no ordered comparison with it holds.
    EXPECT_EQ(play(2, 1, false).first(), "GROUP_COMPLETE") << "a threshold of 0";
    EXPECT_EQ(play(2, 2, true).first(), "ROUND_COMPLETE") << "a threshold that is no number";
    EXPECT_EQ(play(2, 4, true).first(), "ROUND_COMPLETE") << "a group beyond the level";
    EXPECT_THAT(takeReports(), IsEmpty());

    // A level without thresholds still takes the round but leaves a report. A level or group of 0
    // is turned away: a report and no event.
    EXPECT_EQ(play(5, 1, true).first(), "ROUND_COMPLETE");
    EXPECT_THAT(play(0, 1, true), IsEmpty());
    EXPECT_THAT(play(1, 0, true), IsEmpty());
    EXPECT_THAT(takeReports(), ElementsAre(EndsWith("level 5and group 1"), HasSubstr("a level"), HasSubstr("a group")));

    // Restored rounds count: one earlier win and one new win reach the threshold of 2.
    data->setRounds({{"earlier", 1, 1, true}});
    EXPECT_EQ(play(1, 1, true).first(), "GROUP_COMPLETE");
}

}  // namespace
}  // namespace tidewheel::cubbyhub
