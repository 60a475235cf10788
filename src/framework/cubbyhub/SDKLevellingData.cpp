/*
 * Turns the rounds a game reports into progress, all of it kept in one record. addRound() stores a
 * round and calls judge(), which compares the group's won rounds with its threshold and announces
 * the outcome. When that completes the level, completeLevel() notes the reward and empties the
 * level so that it can be played again. Changes made by addRound(), reset() and resetLevel() end
 * with UPDATE_LEVELLINGDATA, which carries the whole record.
 */
#include "framework/cubbyhub/SDKLevellingData.h"

#include "framework/cubbyhub/SDKUtils.h"

namespace tidewheel::cubbyhub {
namespace {

Value emptyPlayState() {
    return Value::record({{"highestLevelCompleted", 0},
                          {"levels", Value::list()},
                          {"rounds", Value::list()},
                          {"lastRound", nullptr},
                          {"rewards", Value::list()}});
}

// Clears the field in the copy only; the stored record keeps its custom data.
SDKRoundData withoutCustomData(const Value& record) {
    SDKRoundData round = SDKRoundData::fromRecord(record);
    round.customData = nullptr;
    return round;
}

// 0 for what is no count.
int countOf(const Value& value) {
    // 2 gives 2, but 2.5 gives 0 because it differs from its integer, and -1 gives 0 because it is
    // not positive.
    return value.toInt() > 0 && value.toInt() == value.toNumber() ? value.toInt() : 0;
}

}  // namespace

SDKRoundData SDKRoundData::fromRecord(const Value& record) {
    return {record["id"].textOr(), record["level"].toInt(), record["group"].toInt(), record["success"].isTruthy(),
            record["customData"].orElse(nullptr)};
}

Value SDKRoundData::listOf(const std::vector<SDKRoundData>& rounds) {
    const Value list = Value::list();
    for (const SDKRoundData& round : rounds)
        list.append(round.extractData());
    return list;
}

Value SDKRoundData::extractData() const {
    return Value::record(
        {{"id", id}, {"level", level}, {"group", group}, {"success", success}, {"customData", customData}});
}

Value SDKLevellingData::defaultThresholds() {
    return Value::list({Value::list({2, 2, 2}), Value::list({2, 2, 2}), Value::list({2, 2, 2})});
}

void SDKLevellingData::addRound(const QString& id, int level, int group, bool success, const Value& customData) {
    // A bad level or group is reported and the round is dropped before anything in the record
    // changes.
    if (level < 1)
        return SDKUtils::reportError("addRound() requires a level higher than 0, such as 1,2 or 3");
    if (group < 1)
        return SDKUtils::reportError("addRound() requires a group id higher than 0, such as 1,2 or 3");

    // A listener may let go of the last outside reference during the events below; this one keeps
    // the object alive until the end.
    const Ref<SDKLevellingData> self = this;
    if (_record["levels"].at(level - 1).isNothing())
        setHighestGroup(level, 0);
    const SDKRoundData round{id, level, group, success, customData};
    _record.set("lastRound", round.extractData());
    _record["rounds"].append(_record["lastRound"]);
    // The round must already be in the list, because judge() counts won and attempted rounds from
    // there.
    judge(round);
    announceChange();
}

// Does not recalculate anything: the highest groups, the last round and the rewards stay as they
// were.
void SDKLevellingData::setRounds(const std::vector<SDKRoundData>& rounds) {
    _record.set("rounds", SDKRoundData::listOf(rounds));
}

std::vector<SDKRoundData> SDKLevellingData::getRounds(int level, int group) const {
    if (level < 1)
        SDKUtils::reportError("getRounds() requires a level higher than 0, such as 1, 2 or 3");
    if (group < 1 && group != ALL_GROUPS)
        SDKUtils::reportError("getRounds() requires a group higher than 0, such as 1, 2 or 3");

    std::vector<SDKRoundData> rounds;
    for (const Value& record : _record["rounds"].items()) {
        const SDKRoundData round = withoutCustomData(record);
        if (round.level == level && (group == ALL_GROUPS || round.group == group))
            rounds.push_back(round);
    }
    return rounds;
}

std::vector<SDKRoundData> SDKLevellingData::getRoundsSuccessful(int level, int group) const {
    auto rounds = getRounds(level, group);
    std::erase_if(rounds, [](const SDKRoundData& round) { return !round.success; });
    return rounds;
}

// Empty before the first round and again after reset() or resetLevel(), so also once a round has
// completed its level.
std::optional<SDKRoundData> SDKLevellingData::getLastRound() const {
    const Value record = _record["lastRound"];
    return record.isNothing() ? std::nullopt : std::optional(withoutCustomData(record));
}

int SDKLevellingData::getNumRoundsRequired(int level, int group) const {
    if (thresholdsOf(level).isNothing()) {
        SDKUtils::reportError(
            QString("Cannot evaluate number of rounds required for level %1and group %2").arg(level).arg(group));
    }
    return countOf(thresholdsOf(level).at(group - 1));
}

// Standalone, this is 0 whatever has been recorded.
int SDKLevellingData::getHighestGroupCompleted(int level) const {
    return SDKUtils::isStandalone() ? 0 : _record["levels"].at(level - 1)["highestGroup"].toInt();
}

void SDKLevellingData::init(const Value& record) {
    _record = record.orElse(Value::record());
    const Value defaults = emptyPlayState();
    defaults.set("thresholds", defaultThresholds());
    for (const auto& [key, value] : defaults.members()) {
        // Tests for truth, so a null entry is filled in like a missing one, while thresholds
        // supplied by the host are kept. A stored 0 for highestLevelCompleted is merely set to 0
        // again.
        if (!_record[key].isTruthy())
            _record.set(key, value);
    }
}

// The thresholds are not part of the play state and survive. The rewards are emptied, so
// completing a level counts as the first time again.
void SDKLevellingData::reset() {
    for (const auto& [key, value] : emptyPlayState().members())
        _record.set(key, value);
    announceChange();
}

// Leaves the rewards and highestLevelCompleted alone, which is why a replayed level does not show
// its reward twice.
void SDKLevellingData::resetLevel(int level) {
    if (level < 1)
        return;
    setHighestGroup(level, 0);
    _record["rounds"].removeIf(
        [&](const Value& round) { return round.isNothing() || round["level"].toInt() == level; });
    // Cleared whichever level the last round belonged to.
    _record.set("lastRound", nullptr);
    announceChange();
}

// Pads the list with nulls up to the level: with an empty list, level 3 gives null, null and the
// new entry. addRound() takes such a null as a level not yet started.
void SDKLevellingData::setHighestGroup(int level, int group) {
    const Value levels = _record["levels"];
    while (levels.size() < level)
        levels.append(nullptr);
    levels.setAt(level - 1, Value::record({{"highestGroup", group}}));
}

// A threshold that is missing or is not a number is never reached.
void SDKLevellingData::judge(const SDKRoundData& round) {
    const int won = int(getRoundsSuccessful(round.level, round.group).size());
    // Depends on the group's total and not on this round. With a threshold of 2, the first win
    // gives 1 >= 2 and completes nothing, the second completes the group, and a lost round after
    // that still counts as completing it.
    const bool completesGroup = won >= thresholdsOf(round.level).at(round.group - 1).toNumber();
    // Replaying a lower group must not pull the mark back. The record is read directly because
    // getHighestGroupCompleted() gives 0 when standalone.
    if (completesGroup && round.group > _record["levels"].at(round.level - 1)["highestGroup"].toInt())
        setHighestGroup(round.level, round.group);

    // Taken after the mark is raised, so that it includes a group just completed, and before
    // completeLevel() removes the rounds.
    const SDKLevellingDataEvent::Counts counts{.roundsSuccessful = won,
                                               .roundsRequired = getNumRoundsRequired(round.level, round.group),
                                               .roundsAttempted = int(getRounds(round.level, round.group).size()),
                                               .groupsSuccessful = getHighestGroupCompleted(round.level),
                                               .groupsRequired = thresholdsOf(round.level).size()};
    if (!completesGroup) {
        dispatchEvent(SDKLevellingDataEvent(SDKLevellingDataEvent::ROUND_COMPLETE, round, counts));
    } else if (round.group >= counts.groupsRequired) {
        // Only the group's number matters: with three groups, completing group 3 completes the
        // level even if groups 1 and 2 were skipped.
        completeLevel(round, counts);
    } else {
        dispatchEvent(SDKLevellingDataEvent(SDKLevellingDataEvent::GROUP_COMPLETE, round, counts));
        dispatchEvent(
            SDKEvent(SDKEvent::SET_GROUPCOMPLETED, Value::record({{"level", round.level}, {"group", round.group}})));
    }
}

void SDKLevellingData::completeLevel(const SDKRoundData& round, const SDKLevellingDataEvent::Counts& counts) {
    const Value rewards = _record["rewards"];
    const bool isFirstTime = std::ranges::count(rewards.items(), round.level, &Value::toInt) == 0;
    if (isFirstTime)
        rewards.append(round.level);
    // Sent before the reset, so listeners can still query the level's rounds.
    dispatchEvent(SDKLevellingDataEvent(SDKLevellingDataEvent::LEVEL_COMPLETE, round, counts, isFirstTime));

    // This already announces a change, with highestLevelCompleted not yet raised. The announcement
    // at the end of addRound() carries the final record.
    resetLevel(round.level);
    // Completing level 1 after level 3 leaves this at 3.
    _record.set("highestLevelCompleted", std::max(_record["highestLevelCompleted"].toInt(), round.level));
    dispatchEvent(SDKEvent(SDKEvent::SET_LEVELCOMPLETED, Value::record({{"level", round.level}})));
}

}  // namespace tidewheel::cubbyhub
