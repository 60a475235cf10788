#include "gateway/Operation.h"

namespace tidewheel::gateway {
namespace {

Value wholeAnswer(const Call& call, const QString& operation) {
    call.checkApplicationKey();
    return call.catalogue.answer(operation);
}

// The records of an answer's list that belong to the games that the call names.
Value forRequestedGames(const Call& call, const QString& operation, const QString& list, const QString& idField) {
    const Value ids = Value::list();
    for (const Value& game : call.catalogue.elements(call["element_key"]).items())
        ids.append(game["element_id"]);
    return Value::record({{list, among(wholeAnswer(call, operation)[list], idField, ids)}});
}

Value lineApplications(const Call& call) {
    const Value whole = wholeAnswer(call, "line.getApplicationMetadata");
    if (call["categories"].size() == 0)
        return whole;
    const Value answer = whole.deepCopy();
    for (const Value& app : answer["applications"].items())
        app.set("application_resources",
                among(app["application_resources"], "resource_category_name", call["categories"]));
    return answer;
}

// A client that could not register its market yet names none, and is answered for the first.
Value marketApplications(const Call& call) {
    const Value markets = wholeAnswer(call, "market.get")["markets"];
    const Value market = among(markets, "hash", Value::list({call["market_key"]})).at(0).orElse(markets.at(0));
    const Value keys = call["filter"]["application_keys"];
    const Value records = call.catalogue.answer("market.getApplicationProperties")["market_applications"].shallowCopy();
    records.removeIf([&](const Value& record) {
        return record["market"]["id"] != market["id"] ||
               (keys.isList() && !keys.items().contains(record["application"]["hash"]));
    });
    return Value::record({{"market_applications", records}});
}

// How much of each game the child has completed, 0 to 1; a game that the child has not played is missing.
QHash<int, double> completionOf(const Call& call, const Value& child) {
    QHash<int, int> rounds;
    for (const Value& game : call.catalogue.elements(nullptr).items())
        rounds.insert(game["element_id"].toInt(), game["levels"].toInt() * game["rounds_per_level"].toInt());
    QHash<int, double> completion;
    const auto query = "SELECT element_id, COUNT(completed_at) AS completed FROM progression WHERE profile_id = ? "
                       "GROUP BY element_id";
    for (const Value& game : call.database.run(query, {child["id"]}).items()) {
        const int id = game["element_id"].toInt();
        completion.insert(id, rounds.value(id) > 0 ? game["completed"].toNumber() / rounds.value(id) : 0);
    }
    return completion;
}

// The games that the child has not played come first, in the catalogue's order, then the least complete.
Value recommendationsForChild(const Call& call) {
    const QHash<int, double> completion = completionOf(call, call.profile());
    QList<Value> games = call.catalogue.answer("recommendation.profile")["recommendations"].items();
    const auto order = [&](const Value& game) {
        const int id = game["element_id"].toInt();
        return std::pair(completion.contains(id), completion.value(id));
    };
    std::stable_sort(games.begin(), games.end(),
                     [&](const Value& one, const Value& other) { return order(one) < order(other); });
    return Value::record({{"recommendations", Value::listOf(games)}});
}

// Naming no version tells the client that it is up to date.
Value latestVersion(const Call& call) {
    call.checkApplicationKey();
    return Value::record();
}

// What the catalogue answers alone, whatever is stored.
constexpr const char* WHOLE_ANSWERS[] = {"achievement.getDefinition", "application.get", "market.get",
                                         "recommendation.default", "skill.get"};

}  // namespace

QSet<QString> catalogueOperations() {
    QSet<QString> operations{"application.getVersion", "element.getDefinition", "element.skill",
                             "line.getApplicationMetadata", "market.getApplicationProperties"};
    for (const char* name : WHOLE_ANSWERS)
        operations.insert(name);
    return operations;
}

Operations directoryOperations() {
    Operations operations{
        {"application.getVersion", latestVersion},
        {"element.getDefinition",
         [](const Call& call) { return forRequestedGames(call, "element.getDefinition", "progressions", "id"); }},
        {"element.skill",
         [](const Call& call) { return forRequestedGames(call, "element.skill", "skills", "element_id"); }},
        {"line.getApplicationMetadata", lineApplications},
        {"market.getApplicationProperties", marketApplications},
        {"recommendation.profile", recommendationsForChild},
    };
    for (const char* name : WHOLE_ANSWERS)
        operations.insert(name, [name](const Call& call) { return wholeAnswer(call, name); });
    return operations;
}

}  // namespace tidewheel::gateway
