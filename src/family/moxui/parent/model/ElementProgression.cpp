/*
 * Collects play records per game and level and computes the figures shown for them. Records and
 * cross rows are sorted into levels by grade; calculateProgress() must follow, because a level's
 * progress, success rate and time text are stored results, not live ones. A game's own figures are
 * worked out from its levels on request.
 */
#include "family/moxui/parent/model/ElementProgression.h"

#include "family/moxui/parent/utils/DateUtils.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/model/SDKProgressionModel.h"

#include <numeric>

namespace tidewheel::moxui {

namespace {

using Levels = std::vector<LevelProgression>;

// Multiplies in 64 bits before dividing, so large counts do not overflow, and drops the fraction:
// 2 of 3 gives 200 / 3 = 66. An empty whole gives 0.
int percentage(int part, int whole) {
    return whole == 0 ? 0 : int(qint64(part) * 100 / whole);
}

template <class Figure>
Figure total(const Levels& levels, Figure (LevelProgression::*figure)() const) {
    return std::transform_reduce(levels.begin(), levels.end(), Figure(), std::plus(), std::mem_fn(figure));
}

// Takes the levels by value because it erases those that do not count. Rates of 50 and 75, with a
// third level left out, give 125 / 2 = 62; with no level left the mean is 0.
int meanWhere(Levels levels, const auto& counts, int (LevelProgression::*figure)() const) {
    std::erase_if(levels, std::not_fn(counts));
    return levels.empty() ? 0 : total(levels, figure) / int(levels.size());
}

}  // namespace

// A record already held is not added again, so the sums do not count it twice.
void LevelProgression::computeProgression(const Ref<sdk::ISDKProgression>& record) {
    if (std::ranges::find(_records, record) == _records.end())
        _records.push_back(record);
}

// Replaces the earlier percentage, so the last row for a level wins.
void LevelProgression::computeCrossProgression(const sdk::ISDKCrossProgression& row) {
    _averagePercentage = percentage(row.nbSuccess(), row.nbAttempts());
}

void LevelProgression::calculateProgress() {
    _progress = MoxCommonContext::sdkContext()->model()->progression()->calculateProgression(_records, _rounds);
    _successRate = percentage(nbSuccess(), nbAttemps());
    _timeToComplete = DateUtils::convertSecondToHHMMSS(timePlayed());
}

int LevelProgression::sum(int (sdk::ISDKProgression::*counter)() const) const {
    return std::transform_reduce(_records.begin(), _records.end(), 0, std::plus(), std::mem_fn(counter));
}

ElementProgression::ElementProgression(Ref<sdk::ISDKElementProgression> game, int index)
    : _game(std::move(game)), _index(index) {
    for (int level = 1; level <= LEVEL_COUNT; ++level)
        _levels.emplace_back(parentText("user_tracking_detail_level", {level}));
}

void ElementProgression::setElementProgressionDefinition(const LevelProgression::Rounds& rounds) {
    int grade = 0;
    // The grade is raised before use, so the first level gets the rounds of grade 1.
    for (auto& level : _levels)
        level.setProgressionDefinitions(sdk::findAll(rounds, &sdk::ISDKElementProgressionDefinition::gradeId, ++grade));
}

void ElementProgression::computeProgression(const Ref<sdk::ISDKProgression>& record) {
    // The record's hash leads to its round, and the round gives the grade: grade 2 goes to index
    // 1. A record with an unknown hash or a grade outside the levels is dropped.
    const auto round =
        MoxCommonContext::sdkContext()->model()->element()->getElementProgressionDefinitionByHash(record->hash());
    if (round && isLevel(round->gradeId()))
        _levels[std::size_t(round->gradeId() - 1)].computeProgression(record);
}

void ElementProgression::computeCrossProgression(const sdk::ISDKCrossProgression& row) {
    if (isLevel(row.gradeId()))
        _levels[std::size_t(row.gradeId() - 1)].computeCrossProgression(row);
}

void ElementProgression::calculateProgress() {
    std::ranges::for_each(_levels, &LevelProgression::calculateProgress);
}

void ElementProgression::reset() {
    std::ranges::for_each(_levels, &LevelProgression::reset);
}

void ElementProgression::resetCrossProgression() {
    std::ranges::for_each(_levels, &LevelProgression::resetCrossProgression);
}

// The pointer leads into this object's own levels, so it must not outlive them; a level out of
// range gives null.
const LevelProgression* ElementProgression::getLevelProgression(int level) const {
    return isLevel(level) ? &_levels[std::size_t(level - 1)] : nullptr;
}

double ElementProgression::progress() const {
    // Unplayed levels lower this mean, as the divisor is the fixed level count, unlike in
    // successRate().
    return total(_levels, &LevelProgression::progress) / LEVEL_COUNT;
}

int ElementProgression::nbAttempts() const {
    return total(_levels, &LevelProgression::nbAttemps);
}

int ElementProgression::successRate() const {
    return meanWhere(_levels, std::not_fn(&LevelProgression::notPlayed), &LevelProgression::successRate);
}

int ElementProgression::averagePercentage() const {
    return meanWhere(_levels, &LevelProgression::hasCrossProgression, &LevelProgression::averagePercentage);
}

// Adds up the seconds first and formats once, since the levels' formatted texts cannot be summed.
QString ElementProgression::timeToComplete() const {
    return DateUtils::convertSecondToHHMMSS(total(_levels, &LevelProgression::timePlayed));
}

}  // namespace tidewheel::moxui
