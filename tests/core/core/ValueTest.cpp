#include "core/core/Error.h"
#include "core/core/Json.h"
#include "support/core/RuntimeTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>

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

// What the values become through QJsonDocument, which the JSON written must match byte for byte: stored files and
// answers were written that way.
QJsonValue throughDocument(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Boolean:
        return value.isTruthy();
    case Value::Kind::Number:
        return value.toNumber();
    case Value::Kind::Text:
        return value.toText();
    case Value::Kind::Date:
        return value.toDate().toUTC().toString(Qt::ISODateWithMs);
    case Value::Kind::List: {
        QJsonArray array;
        for (const Value& item : value.items())
            array.append(throughDocument(item));
        return array;
    }
    case Value::Kind::Record: {
        QJsonObject object;
        for (const auto& [key, member] : value.members()) {
            if (!member.isAbsent())
                object.insert(key, throughDocument(member));
        }
        return object;
    }
    default:
        return QJsonValue::Null;
    }
}

TEST(Values, WriteJsonAsADocumentWould) {
    const QString texts[] = {
        "",
        "plain",
        "quote \" back\\slash /",
        QString::fromUtf8("\b\f\n\r\t\x01\x1f\x7f"),
        QString::fromUtf8("\u00e9t\u00e9 \u2603 \u20ac \U0001F327"),
        QString(QChar(0xd83d)) + "lone high",
        QString(QChar(0xdc00)) + "lone low" + QChar(0xd800),
        QString(QChar(0)) + QChar(0xfffe) + QChar(0x7ff) + QChar(0x800),
    };
    const double numbers[] = {0,
                              -0.0,
                              1,
                              -1,
                              0.1,
                              1.0 / 3,
                              1e21,
                              1e-7,
                              123456789012345678.0,
                              9007199254740993.0,
                              -2.5e-300,
                              1e300,
                              1360051449000,
                              NAN,
                              INFINITY,
                              -INFINITY};
    const Value record = Value::record({{"zeta", 1},
                                        {"Alpha", 2},
                                        {"alpha", 3},
                                        {QString::fromUtf8("\u00e9"), 4},
                                        {QString::fromUtf8("\U0001F327"), 5},
                                        {QString(QChar(0xffe0)), 6},
                                        {"", 7},
                                        {"gone", Value()}});
    const Value values = Value::list({true, false, nullptr, Value(), record, Value::record(), Value::list(),
                                      Value(QDateTime::fromMSecsSinceEpoch(1360051449123, QTimeZone(3600))),
                                      Value::list({Value::list({record})})});
    for (const QString& text : texts) {
        values.append(text);
        record.set(text, text);
    }
    for (const double number : numbers)
        values.append(number);
    for (const Value& value : values.items()) {
        const QByteArray expected = QJsonDocument(QJsonArray{throughDocument(value)}).toJson(QJsonDocument::Compact);
        EXPECT_EQ(toJson(value), expected.mid(1, expected.size() - 2)) << expected.toStdString();
    }
}

}  // namespace
}  // namespace tidewheel
