#include "core/core/Error.h"
#include "core/core/Json.h"
#include "support/core/RuntimeTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <latch>
#include <random>
#include <thread>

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

// What a frozen value holds is frozen too; a copy of it can change, and shares what it holds.
TEST(Values, AFrozenValueRefusesEveryChangeAndItsCopiesMayChange) {
    const Value many = Value::record();
    for (int number = 0; number < 40; ++number)
        many.set(QString::number(number), number);
    const Value frozen = Value::record({{"list", Value::list({1, Value::record({{"name", "Nell"}})})}, {"many", many}});
    frozen.freeze();
    const Value list = frozen["list"];
    const Value inner = list.at(1);
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"set", [&] { frozen.set("name", "Kit"); }},
        {"set inside", [&] { inner.set("name", "Kit"); }},
        {"set in a large record", [&] { many.set("0", "zero"); }},
        {"remove", [&] { frozen.remove("list"); }},
        {"remove inside", [&] { inner.remove("name"); }},
        {"setClassName", [&] { frozen.setClassName("Tide"); }},
        {"setItems", [&] { list.setItems({}); }},
        {"append", [&] { list.append(2); }},
        {"insert", [&] { list.insert(0, 2); }},
        {"setAt", [&] { list.setAt(0, 2); }},
        {"removeAt", [&] { list.removeAt(0); }},
        {"removeIf", [&] { list.removeIf([](const Value&) { return true; }); }},
    };
    const Value before = frozen.deepCopy();
    for (const auto& [change, make] : changes)
        EXPECT_THROW(make(), Error) << change;
    EXPECT_EQ(frozen, before);
    EXPECT_EQ(many["39"], 39);

    const Value shallow = list.shallowCopy();
    shallow.removeIf([](const Value& item) { return item.isNumber(); });
    EXPECT_EQ(shallow, Value::list({Value::record({{"name", "Nell"}})}));
    EXPECT_TRUE(shallow.at(0).isSame(inner));
    EXPECT_THROW(shallow.at(0).set("name", "Kit"), Error);
    const Value deep = frozen.deepCopy();
    deep["list"].at(1).set("name", "Kit");
    EXPECT_EQ(deep["list"].at(1)["name"], "Kit");
    EXPECT_EQ(inner["name"], "Nell");
}

// Fails under ThreadSanitizer unless a frozen value is read and counted safely: the threads look up the members of a
// large record, hold them in values of their own and drop them, and the last of them to let go frees it.
TEST(Values, AFrozenValueIsReadAndDroppedOnManyThreadsAtOnce) {
    const Value many = Value::record();
    for (int number = 0; number < 100; ++number)
        many.set(QString::number(number), Value::list({number}));
    auto shared = std::make_optional(Value::list({many}));
    shared->freeze();
    std::latch ready(9);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&ready, held = *shared] {
            ready.arrive_and_wait();
            double sum = 0;
            for (int round = 0; round < 20; ++round) {
                const Value kept = Value::list();
                for (int number = 0; number < 100; ++number)
                    kept.append(held.at(0)[QString::number(number)]);
                for (const Value& items : kept.items())
                    sum += items.at(0).toNumber();
            }
            EXPECT_EQ(sum, 20 * 99 * 100 / 2);
        });
    }
    ready.arrive_and_wait();
    shared.reset();
    for (std::thread& thread : threads)
        thread.join();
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
                              100000,
                              -3000000,
                              1735560000000,
                              9007199254740991.0,
                              9007199254740992.0,
                              -9007199254740992.0,
                              9007199254740994.0,
                              1e16,
                              1e20,
                              -1e21,
                              1e-6,
                              -1e-7,
                              100000.5,
                              -4503599627370495.5,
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

// Numbers of every size and kind, whole ones most of all, as QJsonDocument writes them.
TEST(Values, WriteAMillionNumbersAsADocumentWould) {
    std::mt19937_64 chance(44);
    const auto pick = [&]() -> double {
        const std::uint64_t bits = chance();
        const double sign = bits & 8 ? -1 : 1;
        const auto size = bits >> 4;
        switch (bits % 6) {
        case 0:  // any double at all
            return std::bit_cast<double>(chance());
        case 1:  // a whole number below 2^53, of any number of digits
            return sign * double(chance() >> (11 + size % 53));
        case 2:  // a round number, as counts and dates often are
            return sign * double(chance() >> 44) * std::pow(10.0, double(size % 22));
        case 3:  // next to 2^53, in steps of a half
            return 9007199254740992.0 + double(std::int64_t(size % 128) - 64) / 2;
        case 4:  // a few decimals
            return sign * double(chance() % 1000000) / std::pow(10.0, double(size % 9));
        default:  // a power of ten, or next to one
            return std::nextafter(sign * std::pow(10.0, double(int(size % 60) - 30)), bits & 16 ? 0.0 : INFINITY);
        }
    };
    int differences = 0;
    for (int count = 0; count < 1'000'000; ++count) {
        const double number = pick();
        const QByteArray document = QJsonDocument(QJsonArray{number}).toJson(QJsonDocument::Compact);
        const QByteArray expected = document.mid(1, document.size() - 2);
        const QByteArray written = toJson(number);
        if (written != expected && ++differences <= 10)
            ADD_FAILURE() << std::setprecision(17) << number << " written " << written.toStdString() << " not "
                          << expected.toStdString();
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace tidewheel
