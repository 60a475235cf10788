#pragma once

// What the game player hands a game before it initialises it: its user data and its levelling record.

#include "core/io/LocalStore.h"
#include "framework/cubbyhub/SDKLevellingData.h"

namespace tidewheel::games::shared {

// One local store at a time: the running game's, which all children on the device share.
// Before init() there is no data, and the other calls do nothing.
struct LocalStoreUtils {
    static void init(const QString& name);
    // The store's live record.
    static Value getUserData();
    static void flush();
    static void clear();
};

struct UserDataVO {
    Value extractData() const { return Value::record({{"name", name}, {"data", data}}); }

    QString name;
    Value data;
};

using CubbyhubRoundData = cubbyhub::SDKRoundData;

class CubbyhubGameData {
public:
    explicit CubbyhubGameData(Value data = nullptr) : _data(std::move(data)) {}

    // The record itself, not a copy.
    const Value& extractData() const { return _data; }

protected:
    Value _data;
};

// Builds the record that SDKLevellingData works on.
class CubbyhubLevellingData : public CubbyhubGameData {
public:
    // What `source` lacks gets its default.
    explicit CubbyhubLevellingData(const Value& source = {});

    int highestLevelCompleted() const { return _data["highestLevelCompleted"].toInt(); }
    void setHighestLevelCompleted(int level) { _data.set("highestLevelCompleted", level); }
    Value levels() const { return _data["levels"]; }
    void setLevels(const Value& levels) { _data.set("levels", levels); }
    // A list of numbers for each level. With null the game takes its own defaults.
    Value thresholds() const { return _data["thresholds"]; }
    void setThresholds(const Value& thresholds) { _data.set("thresholds", thresholds); }
    std::vector<CubbyhubRoundData> rounds() const;
    void setRounds(const std::vector<CubbyhubRoundData>& rounds);
    std::optional<CubbyhubRoundData> lastRound() const;
    void setLastRound(const std::optional<CubbyhubRoundData>& round);
};

}  // namespace tidewheel::games::shared
