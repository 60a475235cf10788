#pragma once

// The current child's figures for one game (element) and for each of its three levels (grades), as the parents' centre
// shows them. Completion runs from 0 to 1; percentages are whole, cut towards zero.

#include "sdk/context/service/progression/SDKProgression.h"

#include <array>
#include <limits>

namespace tidewheel::moxui {

namespace sdk = platform::sdk;

class LevelProgression {
public:
    using Rounds = sdk::RefList<sdk::ISDKElementProgressionDefinition>;

    explicit LevelProgression(QString title) : _title(std::move(title)) {}

    void setProgressionDefinitions(Rounds rounds) { _rounds = std::move(rounds); }
    void computeProgression(const Ref<sdk::ISDKProgression>& record);
    void computeCrossProgression(const sdk::ISDKCrossProgression& row);
    void calculateProgress();
    // Drops the records. What was calculated from them stays until the next calculateProgress().
    void reset() { _records.clear(); }
    void resetCrossProgression() { _averagePercentage = -1; }

    const QString& title() const { return _title; }
    bool notPlayed() const { return _records.empty(); }
    int nbAttemps() const { return sum(&sdk::ISDKProgression::nbAttempt); }
    int nbSuccess() const { return sum(&sdk::ISDKProgression::nbSuccess); }
    // In seconds.
    int timePlayed() const { return sum(&sdk::ISDKProgression::timePlayed); }

    // Not a number, 0 and empty until calculateProgress() has run.
    double progress() const { return _progress; }
    int successRate() const { return _successRate; }
    const QString& timeToComplete() const { return _timeToComplete; }

    // The age group's success rate; -1 without one.
    int averagePercentage() const { return _averagePercentage; }
    bool hasCrossProgression() const { return _averagePercentage != -1; }

private:
    int sum(int (sdk::ISDKProgression::*counter)() const) const;

    QString _title;
    std::optional<Rounds> _rounds;
    sdk::RefList<sdk::ISDKProgression> _records;
    double _progress = std::numeric_limits<double>::quiet_NaN();
    int _successRate = 0;
    QString _timeToComplete;
    int _averagePercentage = -1;
};

// Records and rows that belong to none of the three levels are left out.
class ElementProgression : public Object {
public:
    static constexpr int LEVEL_COUNT = 3;

    // `index` is the game's place among the application's games, from 1.
    ElementProgression(Ref<sdk::ISDKElementProgression> game, int index);

    void setElementProgressionDefinition(const LevelProgression::Rounds& rounds);
    void computeProgression(const Ref<sdk::ISDKProgression>& record);
    void computeCrossProgression(const sdk::ISDKCrossProgression& row);
    void calculateProgress();
    void reset();
    void resetCrossProgression();

    int index() const { return _index; }
    QString elementProgressionId() const { return _game->id(); }
    QString elementTitle() const { return _game->elementTitle(); }
    QString elementIconUrl() const { return _game->elementIconUrl(); }
    // Level 1, 2 or 3; null for any other number.
    const LevelProgression* getLevelProgression(int level) const;

    // The mean of the three levels, played or not.
    double progress() const;
    int nbAttempts() const;
    bool notPlayed() const { return std::ranges::all_of(_levels, &LevelProgression::notPlayed); }
    bool hasCrossProgression() const { return std::ranges::any_of(_levels, &LevelProgression::hasCrossProgression); }
    // The means of the levels that have the figure; 0 when none has.
    int successRate() const;
    int averagePercentage() const;
    QString timeToComplete() const;

private:
    static bool isLevel(int level) { return level >= 1 && level <= LEVEL_COUNT; }

    Ref<sdk::ISDKElementProgression> _game;
    int _index;
    std::vector<LevelProgression> _levels;
};

}  // namespace tidewheel::moxui
