#pragma once

// A levelling game has levels, a level has groups, and a group is complete after so many won rounds: its threshold.
// The levelling data counts the rounds that the game reports and announces what each one completed.

#include "core/core/EventDispatcher.h"
#include "framework/cubbyhub/SDKEvent.h"

namespace tidewheel::cubbyhub {

// Levels and groups count from 1.
struct SDKRoundData {
    static SDKRoundData fromRecord(const Value& record);
    static Value listOf(const std::vector<SDKRoundData>& rounds);
    Value extractData() const;

    QString id;
    int level = 0;
    int group = 0;
    bool success = false;
    Value customData = nullptr;
};

// Exactly one of the three is sent for every round.
class SDKLevellingDataEvent : public EventKind<SDKLevellingDataEvent> {
public:
    static constexpr auto LEVEL_COMPLETE = "LEVEL_COMPLETE";
    static constexpr auto GROUP_COMPLETE = "GROUP_COMPLETE";
    static constexpr auto ROUND_COMPLETE = "ROUND_COMPLETE";

    // The new round is included.
    struct Counts {
        int roundsSuccessful = 0;
        int roundsRequired = 0;
        int roundsAttempted = 0;
        int groupsSuccessful = 0;
        int groupsRequired = 0;
    };

    SDKLevellingDataEvent(QString type, SDKRoundData round, Counts counts, bool showReward = false)
        : EventKind(std::move(type)), _round(std::move(round)), _counts(counts), _showReward(showReward) {}

    const SDKRoundData& lastRound() const { return _round; }
    int numOfRoundsSuccessfulForCurrentGroup() const { return _counts.roundsSuccessful; }
    int numOfRoundsRequiredForCurrentGroup() const { return _counts.roundsRequired; }
    int numOfRoundsAttemptedForCurrentGroup() const { return _counts.roundsAttempted; }
    int numOfGroupsSuccessfulForCurrentLevel() const { return _counts.groupsSuccessful; }
    int numOfGroupsRequiredForCurrentLevel() const { return _counts.groupsRequired; }
    // True the first time that a level is completed.
    bool showReward() const { return _showReward; }

private:
    SDKRoundData _round;
    Counts _counts;
    bool _showReward;
};

// Also sends the host's SDKEvents UPDATE_LEVELLINGDATA, SET_GROUPCOMPLETED and SET_LEVELCOMPLETED.
class SDKLevellingData : public EventDispatcher {
public:
    static constexpr int ALL_GROUPS = -1;

    // Three levels of three groups of two rounds.
    static Value defaultThresholds();

    SDKLevellingData() { init({}); }

    // All listeners have run when this returns.
    void addRound(const QString& id, int level, int group, bool success, const Value& customData = nullptr);
    // Replaces the recorded rounds, silently.
    void setRounds(const std::vector<SDKRoundData>& rounds);

    // These give rounds without their custom data.
    std::vector<SDKRoundData> getRounds(int level, int group = ALL_GROUPS) const;
    std::vector<SDKRoundData> getRoundsSuccessful(int level, int group) const;
    std::optional<SDKRoundData> getLastRound() const;

    int getNumRoundsRequired(int level, int group) const;
    int getHighestGroupCompleted(int level) const;
    // Every level is open from the start, whatever has been played.
    int getHighestLevelCompleted() const { return 3; }

    // For the SDK and the host, not for game code.

    // Takes the host's record, fills in what it lacks, and changes it in place from then on.
    void init(const Value& record);
    void reset();
    void resetLevel(int level);

private:
    Value thresholdsOf(int level) const { return _record["thresholds"].at(level - 1); }
    void setHighestGroup(int level, int group);
    void judge(const SDKRoundData& round);
    void completeLevel(const SDKRoundData& round, const SDKLevellingDataEvent::Counts& counts);
    void announceChange() { dispatchEvent(SDKEvent(SDKEvent::UPDATE_LEVELLINGDATA, _record)); }

    Value _record;
};

}  // namespace tidewheel::cubbyhub
