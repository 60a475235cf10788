// The client retries a refused save for ever, so a hash that the catalogue lacks is skipped and the call succeeds.

#include "gateway/Operation.h"

namespace tidewheel::gateway {
namespace {

// The progress at which a reward counts as complete: the upper bound of what is stored, and what a
// save that gives no progress is taken to mean.
constexpr int OBTAINED = 100;

// Rounds

Value progressionRecord(const Call& call, const Value& row) {
    row.set("_element_progression", call.catalogue.round(row["hash"].toText()));
    // SQLite has no boolean type and gives these back as numbers, so they are turned into true or
    // false for the client.
    row.set("succeeded", row["succeeded"].isTruthy());
    row.set("completed", row["completed"].isTruthy());
    // A round that was never completed has no completed_at key at all, rather than a null one.
    if (row["completed_at"].isNull())
        row.remove("completed_at");
    return row;
}

Value progressionsOf(const Call& call, const Value& profile) {
    const Value rows = call.database.run(
        "SELECT * FROM progression WHERE profile_id = ? ORDER BY element_progression_id", {profile["id"]});
    const Value records = Value::list();
    for (const Value& row : among(rows, "element_id", call["element_id"]).items())
        records.append(progressionRecord(call, row));
    return Value::record({{"progressions", records}});
}

// Returns the round's record; null for an unknown round.
Value applyAttempt(const Call& attempt) {
    const Value profile = attempt.profile();
    const Value round = attempt.catalogue.round(attempt["hash"].toText());
    if (round.isAbsent())
        return nullptr;
    // One statement makes the row or adds to it. Counters add up, succeeded and completed follow
    // the latest attempt, and completed_at keeps its first value. An attempt of 30 that succeeds
    // without completing stores 1 attempt, 1 success, 0 completed, time 30 and no completed_at; a
    // second of 20 that completes without succeeding makes it 2, 1, 1 and 50, with succeeded 0 and
    // completed_at set to its date. A negative time counts as 0, and an attempt without a date is
    // dated now.
    return progressionRecord(
        attempt,
        attempt.database.first(R"(
        INSERT INTO progression (profile_id, hash, element_progression_id, element_id, grade_id,
                                 nb_attempt, nb_success, nb_completed, time_played, succeeded, completed,
                                 created_at, updated_at, completed_at)
        VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, ?8, ?6, ?7, ?9, ?9, IIF(?7, ?9, NULL))
        ON CONFLICT DO UPDATE SET
            nb_attempt = nb_attempt + 1, nb_success = nb_success + ?6, nb_completed = nb_completed + ?7,
            time_played = time_played + ?8, succeeded = ?6, completed = ?7,
            updated_at = ?9, completed_at = COALESCE(completed_at, excluded.completed_at)
        RETURNING *)",
                               {profile["id"], round["hash"], round["id"], round["element_id"], round["grade_id"],
                                attempt["succeeded"].isTruthy(), attempt["completed"].isTruthy(),
                                std::max(attempt["time_played"].toInt(), 0), attempt.date("date").orElse(now())}));
}

Value syncProgressions(const Call& call) {
    const Value profile = call.profile();
    if (!call["progressions"].isList())
        throw Refusal(Refusal::INVALID_REQUEST, "\"progressions\" must be a list.");
    for (const Value& attempt : call["progressions"].items()) {
        // Each attempt is applied as a call of its own, whose profile is asked for anew, so its
        // token has to match the one that the profile above was found with.
        if (attempt["access_token"] != call["access_token"])
            throw Refusal("AccessDeniedException", "An attempt carries another token than the call.");
        applyAttempt({call.database, call.catalogue, attempt});
    }
    // The answer is read back after all attempts are in, so it holds the stored totals, including
    // rounds that this call did not send. The null that applyAttempt returns for an unknown round
    // is dropped.
    return progressionsOf(call, profile);
}

// An age group is the stored children of the same age in whole years; those without a birthday form one of their own.
Value ageGroupRows(const Call& call) {
    // Dates become numbers such as 20240619, and the integer division drops the months and days:
    // born 20150620, a child is 89999 / 10000 = 8 on 20240619 and 90000 / 10000 = 9 a day later. A
    // missing birthday gives NULL years, which IS matches with NULL where = would match nothing.
    // The child's own attempts are part of the sums.
    const Value rows = call.database.run(R"(
        WITH age AS (SELECT id, (strftime('%Y%m%d', ?2) - strftime('%Y%m%d', birthday)) / 10000 AS years FROM profile)
        SELECT element_id, grade_id, SUM(nb_attempt) AS nb_attempts, SUM(nb_success) AS nb_success
        FROM progression JOIN age ON age.id = profile_id
        WHERE years IS (SELECT years FROM age WHERE id = ?1)
        GROUP BY element_id, grade_id)",
                                         {call.child()["id"], now()});
    return Value::record({{"cross_profile_progressions", among(rows, "element_id", call["element_id"])}});
}

// Asks once for each level of each game, because a count without GROUP BY gives a row even when
// nothing matches: a level never played is still listed, with zeros. With 5 rounds per level, 3 of
// them tried and 2 of those with a completed_at, the record says 5, 3 and 2. Since completed_at
// outlasts later attempts, a round once completed stays counted.
Value levelSummaries(const Call& call) {
    const Value child = call.child();
    const Value summaries = Value::list();
    for (const Value& game : call.catalogue.elements(call["element_key"]).items()) {
        for (int level = 1; level <= game["levels"].toInt(); ++level) {
            summaries.append(call.database.first(
                "SELECT ?2 AS element_id, ?3 AS grade_id, ?4 AS total_progressions, COUNT(*) AS nb_profile_values, "
                "COUNT(completed_at) AS nb_completed FROM progression "
                "WHERE profile_id = ?1 AND element_id = ?2 AND grade_id = ?3",
                {child["id"], game["element_id"], level, game["rounds_per_level"]}));
        }
    }
    return Value::record({{"profile_progressions", summaries}});
}

// Rewards

Value achievementRecord(const Call& call, const Value& row) {
    // The table knows a reward by its hash; its id and description are taken from the catalogue at
    // each reading.
    const Value reward = call.catalogue.reward(row["hash"].toText());
    row.set("achievement_id", reward["achievement_id"]);
    row.set("element_achievement", reward);
    return row;
}

Value listAchievements(const Call& call) {
    const Value records = Value::list();
    // Saving a reward again updates its row and keeps the rowid, so it does not move in the list.
    const auto query = "SELECT * FROM achievement WHERE profile_id = ? ORDER BY rowid";
    for (const Value& row : call.database.run(query, {call.profile()["id"]}).items())
        records.append(achievementRecord(call, row));
    return Value::record({{"achievements", records}});
}

// Progress only grows, so a save that is repeated or overtaken takes nothing away.
Value saveAchievement(const Call& call) {
    const Value profile = call.profile();
    if (call.catalogue.reward(call["hash"].toText()).isAbsent())
        return Value::record();
    // Out of range progress is brought to the nearest bound: -5 becomes 0 and 250 becomes 100.
    const int progress = std::clamp(call["progress"].orElse(OBTAINED).toInt(), 0, OBTAINED);
    // Saves of 40, 100 and then 60 leave progress at 40, 100 and 100. The second sets
    // completed_at, and the third, which brings NULL for it, leaves it as it is.
    const Value row = call.database.first(
        "INSERT INTO achievement (profile_id, hash, progress, completed_at) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT DO UPDATE SET progress = MAX(progress, ?3), completed_at = COALESCE(completed_at, ?4) RETURNING *",
        {profile["id"], call["hash"].toText(), progress, progress == OBTAINED ? Value(now()) : nullptr});
    return Value::record({{"profile_achievement", achievementRecord(call, row)}});
}

}  // namespace

// Ties each method name to its handler. The two that share progressionsOf differ only in whose
// rows they list: the call's profile or its child.
Operations learningOperations() {
    return {
        {"achievement.get", listAchievements},
        {"achievement.save", saveAchievement},
        {"progression.get", [](const Call& call) { return progressionsOf(call, call.profile()); }},
        {"progression.getCrossProgressionForProfile", ageGroupRows},
        {"progression.getElementProgressionForProfile", levelSummaries},
        {"progression.getForProfile", [](const Call& call) { return progressionsOf(call, call.child()); }},
        {"progression.save",
         [](const Call& call) {
             // For an unknown round the progression is null, and the call still succeeds.
             return Value::record({{"progression", applyAttempt(call)}});
         }},
        {"progression.sync", syncProgressions},
    };
}

}  // namespace tidewheel::gateway
