#include "core/core/Error.h"
#include "core/core/Json.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {
namespace {

TEST(Values, PrintAsThePlatformSpellsThem) {
    const std::pair<Value, QString> cases[] = {
        {16.0, "16"},      {-0.0, "0"},
        {0.1, "0.1"},      {1360051449000.0, "1360051449000"},
        {NAN, "NaN"},      {true, "true"},
        {nullptr, "null"}, {Value::list({12, "12", nullptr, Value::list({1, 2})}), "12,12,,1,2"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.toText(), text);
}

TEST(Values, CompareLoosely) {
    const Value record = Value::record();
    const std::tuple<Value, Value, bool> cases[] = {
        {"1", 1, true},
        {"1", true, true},
        {" 2.0 ", 2, true},
        {"2.0", "2", false},
        {"", 0, true},
        {nullptr, Value(), true},
        {nullptr, 0, false},
        {"true", true, false},
        {NAN, NAN, false},
        {record, record, true},
        {record, Value::record(), false},
        {Value::list({1}), 1, false},
    };
    for (const auto& [left, right, equal] : cases) {
        EXPECT_EQ(left.looselyEquals(right), equal) << testing::PrintToString(std::pair(left, right));
        EXPECT_EQ(right.looselyEquals(left), equal) << testing::PrintToString(std::pair(right, left));
    }
}

TEST(Values, RecordsAreSharedAndTellNullFromAbsent) {
    const Value record = Value::record({{"child", Value::record()}, {"none", nullptr}});
    const Value copy = record.deepCopy();
    record["child"].set("name", "Nell");
    EXPECT_EQ(record["child"]["name"], "Nell");
    EXPECT_TRUE(copy["child"]["name"].isAbsent());
    EXPECT_TRUE(record.has("none"));
    EXPECT_FALSE(record.has("other"));
    EXPECT_THROW(record["none"].set("key", 1), Error);
}

TEST(Values, ALargeRecordKeepsItsOrderThroughRemovals) {
    const Value record = Value::record();
    for (int number = 0; number < 100; ++number)
        record.set(QString::number(number), number);
    record.remove("3");
    record.set("3", "back");
    EXPECT_EQ(record["99"], 99);
    EXPECT_EQ(record["3"], "back");
    EXPECT_EQ(record.keys().last(), "3");
}

TEST(Values, TravelThroughJson) {
    const QByteArray json = R"({"id":16,"items":[[1.5],null,true,"é"]})";
    EXPECT_EQ(toJson(parseJson(json)), json);
    EXPECT_EQ(toJson(Value::record({{"gone", Value()}})), "{}");
    for (const char* broken : {"", "{", "1,2", "<html>"})
        EXPECT_THROW(parseJson(broken), Error) << broken;
}

}  // namespace
}  // namespace tidewheel
