/*
 * Loads the catalogue once, freezes it and indexes its rounds and rewards by hash, so that lookups
 * only read; among() and isWanted() pick out records by a list of wanted values.
 */
#include "gateway/Catalogue.h"

#include "core/core/Error.h"
#include "core/core/Json.h"
#include "core/io/Files.h"

namespace tidewheel::gateway {

Catalogue::Catalogue() {
    const QString path = Files::applicationPath("catalogue/answers.json");
    const auto json = Files::read(path);
    if (!json)
        throw Error("Cannot read " + path);
    _json = *json;
    _data = parseJson(_json);
    _data.freeze();

    // Indexed after the freeze, so that what the lookups hand out is frozen too. A hash that comes
    // twice keeps its last record.
    for (const Value& game : _data["answers"]["element.getDefinition"]["progressions"].items()) {
        for (const Value& round : game["element_progression_definition"].items())
            _rounds.insert(round["hash"].toText(), round);
    }
    for (const Value& reward : _data["answers"]["achievement.getDefinition"]["achievements"].items())
        _rewards.insert(reward["hash"].toText(), reward);
}

Value Catalogue::elements(const Value& keys) const {
    return among(_data["elements"], "element_key", keys);
}

Value among(const Value& records, const QString& field, const Value& wanted) {
    if (!wanted.isList())
        return records;
    // The records may be the catalogue's own, where a removal would throw, so only a copy is
    // thinned out.
    Value kept = records.shallowCopy();
    kept.removeIf([&](const Value& record) { return !isWanted(record[field], wanted); });
    return kept;
}

bool isWanted(const Value& value, const Value& wanted) {
    if (!wanted.isList())
        return true;
    // An empty list is still a list: it wants nothing, and no value matches.
    const QList<Value> choices = wanted.items();
    return std::any_of(choices.begin(), choices.end(),
                       [&](const Value& choice) { return choice.looselyEquals(value); });
}

}  // namespace tidewheel::gateway
