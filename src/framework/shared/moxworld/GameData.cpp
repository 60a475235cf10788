/*
 * Keeps the one open local store and turns levelling records into typed rounds and back. The store
 * functions share a single reference that init() replaces. The levelling class holds no rounds of
 * its own: its getters read them out of the record, and its setters write them into it.
 */
#include "framework/shared/moxworld/GameData.h"

namespace tidewheel::games::shared {
namespace {

Ref<LocalStore>& openStore() {
    static Immortal<Ref<LocalStore>> store;
    return *store;
}

std::vector<CubbyhubRoundData> roundsOf(const Value& record) {
    std::vector<CubbyhubRoundData> rounds;
    for (const Value& round : record["rounds"].items())
        rounds.push_back(CubbyhubRoundData::fromRecord(round));
    return rounds;
}

std::optional<CubbyhubRoundData> lastRoundOf(const Value& record) {
    const Value round = record["lastRound"];
    return round.isNothing() ? std::nullopt : std::optional(CubbyhubRoundData::fromRecord(round));
}

}  // namespace

void LocalStoreUtils::init(const QString& name) {
    openStore() = LocalStore::open(name);
}

Value LocalStoreUtils::getUserData() {
    return openStore() ? openStore()->data() : nullptr;
}

void LocalStoreUtils::flush() {
    if (openStore())
        openStore()->flushNow();
}

void LocalStoreUtils::clear() {
    if (openStore())
        openStore()->clear();
}

// Fills a fresh record through the setters instead of adopting the source, so later setters do not
// add keys to the source.
CubbyhubLevellingData::CubbyhubLevellingData(const Value& source) : CubbyhubGameData(Value::record()) {
    setHighestLevelCompleted(source["highestLevelCompleted"].toInt());
    setLevels(source["levels"].orElse(Value::list()));
    setThresholds(source["thresholds"].orElse(cubbyhub::SDKLevellingData::defaultThresholds()));
    setRounds(roundsOf(source));
    setLastRound(lastRoundOf(source));
}

// The list is built anew on each call; a round added to it reaches the record only through
// setRounds().
std::vector<CubbyhubRoundData> CubbyhubLevellingData::rounds() const {
    return roundsOf(_data);
}

void CubbyhubLevellingData::setRounds(const std::vector<CubbyhubRoundData>& rounds) {
    _data.set("rounds", CubbyhubRoundData::listOf(rounds));
}

std::optional<CubbyhubRoundData> CubbyhubLevellingData::lastRound() const {
    return lastRoundOf(_data);
}

void CubbyhubLevellingData::setLastRound(const std::optional<CubbyhubRoundData>& round) {
    // No round is written as null rather than skipped, so it replaces an earlier one.
    _data.set("lastRound", round ? round->extractData() : nullptr);
}

}  // namespace tidewheel::games::shared
