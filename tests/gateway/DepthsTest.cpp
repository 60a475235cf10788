#include "gateway/Depths.h"

#include <gtest/gtest.h>

namespace tidewheel {
namespace {

// A list that holds the value `count` times over.
Value repeated(const Value& value, int count) {
    const Value list = Value::list();
    for (int index = 0; index < count; ++index)
        list.append(value);
    return list;
}

// The value inside so many lists of one item each.
Value wrapped(Value value, int levels) {
    for (int level = 0; level < levels; ++level)
        value = Value::list({value});
    return value;
}

// Lists of 100 lists of 100 lists of 100 lists of 7 numbers, each list held by all 100 places of the one above: some
// 8 million values once every place is walked, of 307 items as written.
Value manyTimesOver() {
    Value value = repeated(7, 7);
    for (int level = 0; level < 3; ++level)
        value = repeated(value, 100);
    return value;
}

// Each list and record is walked once, however many places hold it, and is found as deep wherever it lies: a list
// shallow enough where it is met first is too deep further down, and one that holds itself is too deep.
TEST(Depths, EachListIsWalkedOnceAndFoundAsDeepWhereverItLies) {
    const Value shared = wrapped(Value::record({{"at", QDateTime::fromSecsSinceEpoch(0)}}), 3);
    const Value cycle = Value::list();
    cycle.append(Value::record({{"back", cycle}}));
    const struct {
        const char* name;
        Value value;
        int levels;
        bool deeper;
    } cases[] = {
        {"lists held many times over", manyTimesOver(), 4, false},
        {"the same, one level short", manyTimesOver(), 3, true},
        // The record and its date are two levels below the three lists.
        {"a date at the bottom, counted as a level", shared, 5, false},
        {"the same, one level short", shared, 4, true},
        {"a list met shallow, then deeper", Value::list({shared, wrapped(shared, 2)}), 7, true},
        {"a list met deep, then shallower", Value::list({wrapped(shared, 2), shared}), 7, true},
        {"a list met twice where it fits", Value::list({wrapped(shared, 2), shared}), 8, false},
        {"a list that holds itself", cycle, 100, true},
        {"empty records in a list", repeated(Value::record(), 1000), 2, false},
    };
    for (const auto& [name, value, levels, deeper] : cases) {
        SCOPED_TRACE(name);
        gateway::Depths depths;
        EXPECT_EQ(depths.nestDeeper(value, levels), deeper);
        EXPECT_LE(depths.walked(), 1000);
    }
    // Values count their holders, so one that holds itself is never freed until the loop is broken.
    cycle.removeAt(0);
}

}  // namespace
}  // namespace tidewheel
