/*
 * Checks how values compare, share, copy, freeze and travel through JSON. Records under random
 * changes are held against plain Qt containers that undergo the same steps. JSON is held against
 * QJsonDocument in both directions: readThroughDocument builds the expected value of a text, and
 * throughDocument the expected text of a value. Readings are compared by their spelled form, which
 * shows more than equality does. The random tests use fixed seeds, so that a failure comes back on
 * the next run.
 */
#include "core/core/Error.h"
#include "core/core/Json.h"
#include "core/core/Meter.h"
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
#include <numeric>
#include <random>
#include <sstream>
#include <thread>

namespace tidewheel {
namespace {

// Negative zero loses its sign here. In a list, null prints as nothing between its commas, while
// an inner list prints its items without brackets, so the nesting can't be seen in the text.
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

// Text is compared with a number by its numeric reading, spaces ignored, but with another text
// character by character: " 2.0 " equals 2, yet "2.0" isn't "2". Null equals only absent here, not
// zero, and records are equal only when they are the same record.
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
        // Both orders are tried because the rule depends on the kinds of the two sides, and a
        // conversion applied to one side only would show up here.
        EXPECT_EQ(right.looselyEquals(left), equal) << testing::PrintToString(std::pair(right, left));
    }
}

TEST(Values, RecordsAreSharedAndTellNullFromAbsent) {
    const Value record = Value::record({{"child", Value::record()}, {"none", nullptr}});
    // The copy is taken before the child gets its name, so it must keep a child of its own without
    // one. The set on the next line goes through a handle returned by lookup and still reaches the
    // record.
    const Value copy = record.deepCopy();
    record["child"].set("name", "Nell");
    EXPECT_EQ(record["child"]["name"], "Nell");
    EXPECT_TRUE(copy["child"]["name"].isAbsent());
    EXPECT_TRUE(record.has("none"));
    EXPECT_FALSE(record.has("other"));
    // A member holding null is present but isn't a record, so setting a key on it throws and
    // doesn't create a record in its place.
    EXPECT_THROW(record["none"].set("key", 1), Error);
}

TEST(Values, ALargeRecordKeepsItsOrderThroughRemovals) {
    const Value record = Value::record();
    for (int number = 0; number < 100; ++number)
        record.set(QString::number(number), number);
    // Removing a key and setting it again puts it at the end, unlike overwriting it. Looking up
    // "99" as well shows that members behind the gap are still found.
    record.remove("3");
    record.set("3", "back");
    EXPECT_EQ(record["99"], 99);
    EXPECT_EQ(record["3"], "back");
    EXPECT_EQ(record.keys().last(), "3");
}

// Searched in order while small or looked into a few times, and by an index after: every way that a record changes
// is seen by each way of finding a member, before, while and after the index is made.
TEST(Values, ALargeRecordFindsEachMemberHoweverItChanges) {
    std::mt19937 chance(7);
    for (const int size : {20, 30, 200, 3000}) {
        const Value record = Value::record();
        QList<QString> kept;  // in the order of insertion
        QHash<QString, int> values;
        for (int step = 0; step < 4 * size; ++step) {
            // Keys come from half as many names again as the size, so that lookups and removals
            // also meet names that aren't there. For a size of 20 the names run from m0 to m29.
            const QString key = QString("m%1").arg(chance() % (size + size / 2));
            // Of eight draws one removes, three set and four look up, so the record grows while
            // lookups fall between the changes.
            switch (chance() % 8) {
            case 0:
                // The key may be missing. The removal must then do nothing, as it does in both
                // containers of the model.
                record.remove(key);
                kept.removeOne(key);
                values.remove(key);
                break;
            case 1:
            case 2:
            case 3:
                // Only a new key joins the order; setting an existing one changes its value and
                // leaves it where it stands.
                if (!values.contains(key))
                    kept.append(key);
                values[key] = step;
                record.set(key, step);
                break;
            default:
                ASSERT_EQ(record.has(key), values.contains(key)) << size << " " << step;
                ASSERT_EQ(record[key], values.contains(key) ? Value(values[key]) : Value()) << size << " " << step;
            }
        }
        EXPECT_EQ(record.keys(), QStringList(kept)) << size;
        // Freezing must lose no member either, so each surviving key is looked up once more
        // afterwards.
        record.freeze();
        for (const QString& key : std::as_const(kept))
            EXPECT_EQ(record[key], values[key]) << size;
        EXPECT_FALSE(record.has("absent"));
    }
}

// A record's members, set in any order, are written in the order of their names, those absent left out.
TEST(Values, WriteARecordsMembersInTheOrderOfTheirNames) {
    // Padding to three digits makes the order of the names the order of the numbers: k007 comes
    // before k010, whereas k7 would come after k10.
    const auto name = [](int number) { return QString("k%1").arg(number, 3, 10, QChar('0')); };
    QList<int> inOrder(60);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    QList<int> shuffled = inOrder;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    QList<int> reversed(inOrder.rbegin(), inOrder.rend());
    QList<int> interleaved;  // the even ones in order, then the odd ones
    for (const int parity : {0, 1})
        for (const int number : inOrder)
            if (number % 2 == parity)
                interleaved.append(number);
    // The smallest name is set last: 1 to 59, then 0.
    QList<int> firstLast = inOrder.mid(1) << 0;
    // A single name comes too early: 0 to 29, then 45, then 30 to 44 and 46 to 59.
    QList<int> oneAfter = inOrder.mid(0, 30) + QList<int>{45} + inOrder.mid(30, 15) + inOrder.mid(46);
    // Only the tail is out of order: 0 to 56, then 59, 57, 58.
    QList<int> setLater = inOrder.mid(0, 57) + QList<int>{59, 57, 58};
    const QList<QList<int>> orders = {{}, {5}, inOrder, shuffled, reversed, interleaved, firstLast, oneAfter, setLater};
    for (const QList<int>& order : orders) {
        // Zero leaves no member absent. Seven makes 3, 10, 17 and so on absent, in whatever
        // position the order sets them.
        for (const int absentEvery : {0, 7}) {
            const Value record = Value::record();
            // QMap iterates by key, which supplies the expected order without sorting anything
            // here.
            QMap<QString, int> expected;
            for (const int number : order) {
                const bool absent = absentEvery && number % absentEvery == 3;
                record.set(name(number), absent ? Value() : Value(number));
                if (!absent)
                    expected.insert(name(number), number);
            }
            QStringList written;
            for (auto member = expected.cbegin(); member != expected.cend(); ++member)
                written << QString("\"%1\":%2").arg(member.key()).arg(member.value());
            EXPECT_EQ(toJson(record), "{" + written.join(',').toUtf8() + "}") << order.size() << " " << absentEvery;
        }
    }
}

// What a frozen value holds is frozen too; a copy of it can change, and shares what it holds.
TEST(Values, AFrozenValueRefusesEveryChangeAndItsCopiesMayChange) {
    const Value many = Value::record();
    for (int number = 0; number < 40; ++number)
        many.set(QString::number(number), number);
    // The record is shared with the handle above, not copied, so the freeze on the next line also
    // reaches it through "many".
    const Value frozen = Value::record({{"list", Value::list({1, Value::record({{"name", "Nell"}})})}, {"many", many}});
    frozen.freeze();
    const Value list = frozen["list"];
    const Value inner = list.at(1);
    // Each change is tried on a target it would otherwise suit: the outer record, the record
    // inside the list, the large record or the list. A new way of changing a value belongs in this
    // table.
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
    // A refused change must also leave nothing half done, so the value is compared with a deep
    // copy taken before the attempts.
    EXPECT_EQ(frozen, before);
    EXPECT_EQ(many["39"], 39);

    // The shallow copy is a new list that may drop its number, but the record left in it is the
    // very same frozen one, so changing that still throws.
    const Value shallow = list.shallowCopy();
    shallow.removeIf([](const Value& item) { return item.isNumber(); });
    EXPECT_EQ(shallow, Value::list({Value::record({{"name", "Nell"}})}));
    EXPECT_TRUE(shallow.at(0).isSame(inner));
    EXPECT_THROW(shallow.at(0).set("name", "Kit"), Error);
    // A deep copy is free to change at every level tried here, and the frozen original doesn't see
    // it.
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
    // Eight workers and this thread make nine. The count must follow the number of threads: with
    // too many expected, the test would wait for ever.
    std::latch ready(9);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        // The handle is copied into the capture on this thread, before the worker runs, so each
        // worker owns one and the reset below can't take the value from under it.
        threads.emplace_back([&ready, held = *shared] {
            ready.arrive_and_wait();
            double sum = 0;
            for (int round = 0; round < 20; ++round) {
                // A fresh list in each round takes a hundred shared members and drops them at the
                // end of the round, so the threads keep raising and lowering the same counts.
                const Value kept = Value::list();
                for (int number = 0; number < 100; ++number)
                    kept.append(held.at(0)[QString::number(number)]);
                for (const Value& items : kept.items())
                    sum += items.at(0).toNumber();
            }
            // The numbers 0 to 99 add up to 4950, and twenty rounds to 99000.
            EXPECT_EQ(sum, 20 * 99 * 100 / 2);
        });
    }
    ready.arrive_and_wait();
    // This thread lets go while the workers are reading, so that its release competes with theirs.
    shared.reset();
    for (std::thread& thread : threads)
        thread.join();
}

TEST(Values, TravelThroughJson) {
    const QByteArray json = R"({"id":16,"items":[[1.5],null,true,"é"]})";
    EXPECT_EQ(toJson(parseJson(json)), json);
    // A member whose value is absent isn't written at all, not even as null.
    EXPECT_EQ(toJson(Value::record({{"gone", Value()}})), "{}");
    for (const char* broken : {"", "{", "1,2", "<html>"})
        EXPECT_THROW(parseJson(broken), Error) << broken;
}

// The reading that JSON had before it was read straight into values: QJsonDocument, converted item by item.
Value fromDocument(const QJsonValue& json) {
    switch (json.type()) {
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double:
        return json.toDouble();
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Array: {
        const Value list = Value::list();
        for (const QJsonValue item : json.toArray())
            list.append(fromDocument(item));
        return list;
    }
    case QJsonValue::Object: {
        const Value record = Value::record();
        const QJsonObject object = json.toObject();
        // QJsonObject holds its members sorted by name and keeps one of each, so the record built
        // here has that order and not the order of the text.
        for (auto member = object.begin(); member != object.end(); ++member)
            record.set(member.key(), fromDocument(member.value()));
        return record;
    }
    default:
        return nullptr;
    }
}

Value readThroughDocument(const QByteArray& json) {
    QJsonParseError error;
    // A text may be a bare number or string, so it is read as the one item of an array. The size
    // check below then catches a text such as "1,2", which would arrive as two items.
    const QJsonArray wrapper = QJsonDocument::fromJson('[' + json + ']', &error).array();
    if (error.error != QJsonParseError::NoError || wrapper.size() != 1) {
        ADD_FAILURE() << "QJsonDocument refuses " << json.left(100).toStdString();
        return {};
    }
    return fromDocument(wrapper.first());
}

void spell(const QString& text, std::ostream& out) {
    out << '"';
    for (const QChar unit : text) {
        if (unit.unicode() < 0x80)
            out << char(unit.unicode());
        else
            out << "\\u" << std::hex << int(unit.unicode()) << std::dec;
    }
    out << '"';
}

// All that a value is made of, which == leaves out: the order of the members, the sign of zero, each UTF-16 unit.
void spell(const Value& value, std::ostream& out) {
    switch (value.kind()) {
    case Value::Kind::Number:
        // The bits tell apart what prints alike: zero is 0 and negative zero is 8000000000000000.
        // They also show a difference in the last binary digit.
        out << std::hex << std::bit_cast<std::uint64_t>(value.toNumber()) << std::dec;
        return;
    case Value::Kind::Text:
        spell(value.toText(), out);
        return;
    case Value::Kind::List:
        out << '[';
        for (const Value& item : value.items())
            spell(item, out << ' ');
        out << ']';
        return;
    case Value::Kind::Record:
        out << '{';
        for (const auto& [key, member] : value.members()) {
            spell(key, out << ' ');
            spell(member, out << ':');
        }
        out << '}';
        return;
    case Value::Kind::Date:
        // The prefix and the missing quotes keep a date distinct from a text with the same
        // characters.
        out << "date " << value.toText().toStdString();
        return;
    default:
        out << value.toText().toStdString();
    }
}

std::string spelled(const Value& value) {
    std::ostringstream out;
    spell(value, out);
    return out.str();
}

TEST(Values, ReadJsonAsADocumentDid) {
    // Both of these end in a comma, so each case below adds its own last members and the closing
    // brace.
    QByteArray manyMembers = "{";
    for (int number = 10; number < 40; ++number)
        manyMembers += "\"k" + QByteArray::number(number) + "\":" + QByteArray::number(number) + ',';
    // Sixty members share two names. Multiples of three go to "a", so its last value is 57, and
    // that of "b" is 59.
    QByteArray manyOfTwoNames = "{";
    for (int number = 0; number < 60; ++number)
        manyOfTwoNames += (number % 3 ? "\"b\":" : "\"a\":") + QByteArray::number(number) + ',';
    const QByteArray texts[] = {
        // numbers: whole ones past 2^53 and 2^63 round as doubles, zero is never negative, and the smallest and
        // largest doubles are reached
        "0", "-0", "-0.0", "0e5", "-0E-3", "7", "-12", "0.1", "12.50e1", "1E+2", "1e-2", "1e308",
        "1.7976931348623158e308", "-1.7976931348623157e308", "9007199254740993", "-9007199254740993",
        "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
        "18446744073709551617", "123456789012345678901234567890", "1.5e-320", "4.9e-324", "2.4703282292062328e-324",
        "0." + QByteArray(400, '0') + "1e400",
        // texts: every escape, surrogates paired and lone, and raw UTF-8 of every length
        R"("")", R"("plain")", R"("\"\\\/\b\f\n\r\t")", R"("\u00e9\u20AC\u0000\u001f")", R"("\ud83c\udf27")",
        R"("\ud83d")", R"("\ude00x")", R"("\ud83d\u0041")", R"("\ud83d\ud83d\ude00")",
        "\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xa7 \xf4\x8f\xbf\xbf \xef\xbf\xbf \x7f\"",
        "\"" + QByteArray("\xc3\xa9\\n").repeated(1000) + "\"",
        // records: in order of their names, by code point; the last of a name counts
        R"({"b":1,"a":2,"b":3})", R"({"a":1,"a":[2]})", R"({"z":1,"":2,"a\u0000":3,"a":4,"A":5})",
        "{\"\xef\xbf\xa0\":1,\"\xf0\x9f\x8c\xa7\":2,\"\xee\x80\x80\":3,\"\xc3\xa9\":4,\"z\":5,\"\xc3\xa9\":6}",
        R"({"\udc00":1,"\ud800":2,"a":3})", manyMembers + "\"k40\":0}", manyMembers + "\"k15\":\"again\",\"k0\":0}",
        manyOfTwoNames + "\"c\":0}",
        // texts that spell dates, as earlier versions kept them: they stay texts however they are read
        R"("2027-01-01T00:00:00.000Z")", R"("\u00012027-01-01T00:00:00.000Z")", R"("\u000b2027-01-01T00:00:00.000Z")",
        // the rest, and white space wherever it may stand
        "true", "false", "null", "[]", "{}", "[[],{},[{}]]", " \t\r\n[ 1 , [ ] , { \"a\" : null } ]\n",
        QByteArray(1023, '[') + QByteArray(1023, ']'),
        QByteArray(R"({"a":)").repeated(1023) + "1" + QByteArray(1023, '}')};
    for (const QByteArray& json : texts) {
        // The reference wraps the text in an array, so the deepest cases, 1023 levels, reach
        // QJsonDocument as 1024.
        EXPECT_EQ(spelled(parseJson(json)), spelled(readThroughDocument(json))) << json.left(100).toStdString();
        // What was kept before values were kept exactly reads back as it did, but for the sign of zero.
        if (!json.startsWith("-0")) {
            EXPECT_EQ(spelled(parseJson(json, nullptr, Spelling::Exact)), spelled(parseJson(json)))
                << json.left(100).toStdString();
        }
    }
}

TEST(Values, ReadAHundredThousandNumbersAsADocumentDid) {
    std::mt19937_64 chance(48);
    // Appends to the number it is given, which lets the calls below add the leading digit or the
    // point in the same expression.
    const auto digits = [&](QByteArray& number, int count) {
        while (count-- > 0)
            number += char('0' + chance() % 10);
    };
    QByteArray json = "[";
    for (int count = 0; count < 100'000; ++count) {
        QByteArray number = chance() % 2 ? "-" : "";
        // Three in four start with a digit from 1 to 9 and up to 24 more; the others have a lone
        // 0, since JSON allows no leading zeros.
        if (chance() % 4)
            digits(number += char('1' + chance() % 9), int(chance() % 25));
        else
            number += '0';
        if (chance() % 2)
            digits(number += '.', 1 + int(chance() % 30));
        // The exponent runs from -300 to 280. With at most 25 digits before the point the number
        // stays below 1e305, so none is too large for a double. A negative exponent brings its own
        // sign, so "E+" is kept for the others.
        if (const int exponent = int(chance() % 581) - 300; chance() % 2)
            number += (exponent < 0 || chance() % 2 ? "e" : "E+") + QByteArray::number(exponent);
        json += (count ? "," : "") + number;
    }
    json += ']';
    const QList<Value> read = parseJson(json).items();
    const QList<Value> expected = readThroughDocument(json).items();
    // The loop indexes both lists, so a difference in length has to end the test here.
    ASSERT_EQ(read.size(), expected.size());
    int differences = 0;
    for (qsizetype index = 0; index < read.size(); ++index) {
        // Each difference is counted, but only the first ten are printed.
        if (spelled(read[index]) != spelled(expected[index]) && ++differences <= 10)
            ADD_FAILURE() << "item " << index << ": " << spelled(read[index]) << " not " << spelled(expected[index]);
    }
    EXPECT_EQ(differences, 0);
}

TEST(Values, RefuseWhatIsNotJson) {
    // Texts containing a zero byte are given with their length, since a plain literal would end at
    // that byte.
    const QByteArray texts[] = {
        "", " ", "{", "[", "]", "1,2", "1 2", "<html>", "[1,]", R"({"a":1,})", "[,1]", "[1,,2]", R"({"a"})",
        R"({"a":})", "{a:1}", "{'a':1}", "{1:2}", "nul", "nulll", "True", "01", "-01", "00", "-", "+1", "1e", "1e+",
        "0x10", "Infinity", "NaN", QByteArray("\xef\xbb\xbf") + "1", "\f1", QByteArray("1\0", 2), "/**/1",
        // numbers a double cannot hold, or that it cannot tell from zero
        "1e309", "-1e309", "1e-400", "2e-324",
        // unclosed texts, bad escapes, and bytes that are not UTF-8: a stray, overlong, a surrogate, too large, cut
        R"("abc)", R"("abc\)", R"("\u12")", R"("\u12G4")", "\"\xff\"", "\"\xc0\x80\"", "\"\xe0\x80\xaf\"",
        "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"", "\"\x80\"", "\"\xe2\x82",
        // nested a level too deep
        QByteArray(1024, '[') + QByteArray(1024, ']'),
        QByteArray(R"({"a":)").repeated(1024) + "1" + QByteArray(1024, '}'),
        // what QJsonDocument let through
        ".5", "-.5", "1.", "1.e5", R"("\x")", R"("\U00e9")", "\"tab\there\"", QByteArray("\"\0\"", 3), "\"\x1f\""};
    for (const QByteArray& json : texts) {
        try {
            // The failure is recorded only once its whole message is built. When parseJson throws
            // while the message is being put together, nothing is recorded and control goes to the
            // handler.
            ADD_FAILURE() << "read " << json.left(100).toStdString() << " as " << spelled(parseJson(json));
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().startsWith("Invalid JSON: ")) << error.what();
        }
    }
}

// Stops the work at its hundredth checkpoint.
class StoppingMeter final : public Meter {
public:
    void check(qint64) override {
        // The exception isn't an Error, so the test can tell the meter's stop from a complaint
        // about the JSON.
        if (++checks == 100)
            throw std::length_error("the request holds too much");
    }

    int checks = 0;
};

TEST(Values, ReadingJsonStopsWhereTheMeterSays) {
    // The repeated part ends in a comma, so the empty list closes the array properly and the text
    // is valid: only the meter can stop the reading.
    const QByteArray json = "[" + QByteArray(R"([1,"text",{"key":null}],)").repeated(10'000) + "[]]";
    StoppingMeter meter;
    EXPECT_THROW(parseJson(json, &meter), std::length_error);
    // Exactly a hundred means that the exception ended the reading at once, with no further
    // checkpoint on the way out.
    EXPECT_EQ(meter.checks, 100);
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
        // Dates are written in UTC to the millisecond, whatever their zone: 1360051449123 at an
        // hour east becomes 2013-02-05T08:04:09.123Z.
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
            // An absent member is left out, but an absent item of a list becomes null through the
            // default below, since dropping it would shift the items after it.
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
    // The values crowd around the places where a number's spelling may change: 2^53, 1e21 and the
    // small powers of ten. NaN and the infinities have no spelling in JSON, and QJsonDocument
    // writes them as null.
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
                              1e-4,
                              -1.5e-5,
                              1234567.25,
                              -1e-7,
                              100000.5,
                              -4503599627370495.5,
                              NAN,
                              INFINITY,
                              -INFINITY};
    // Two names sort differently by code point and by UTF-16 unit: U+1F327 is the larger code
    // point, but its first unit, d83c, is below ffe0. The reference settles which order holds.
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
        // The record is already inside the list and shared with it, so these members appear in the
        // written text too. The empty text replaces the 7 set above.
        record.set(text, text);
    }
    for (const double number : numbers)
        values.append(number);
    for (const Value& value : values.items()) {
        const QByteArray expected = QJsonDocument(QJsonArray{throughDocument(value)}).toJson(QJsonDocument::Compact);
        // The reference holds the value in an array, so its first and last bytes, the brackets,
        // are cut off: "[16]" is compared as "16".
        EXPECT_EQ(toJson(value), expected.mid(1, expected.size() - 2)) << expected.toStdString();
    }
}

// Numbers of every size and kind, whole ones most of all, as QJsonDocument writes them.
TEST(Values, WriteAMillionNumbersAsADocumentWould) {
    std::mt19937_64 chance(44);
    const auto pick = [&]() -> double {
        // One draw supplies several choices: its remainder by six the kind of number, bit 3 the
        // sign, bit 4 the direction of the last case, and the bits from 4 up the size.
        const std::uint64_t bits = chance();
        const double sign = bits & 8 ? -1 : 1;
        const auto size = bits >> 4;
        switch (bits % 6) {
        case 0:  // any double at all
            return std::bit_cast<double>(chance());
        case 1:  // a whole number below 2^53, of any number of digits
            // The shift is 11 to 63 bits, which leaves between 53 bits and one.
            return sign * double(chance() >> (11 + size % 53));
        case 2:  // a round number, as counts and dates often are
            // Twenty bits remain, so a number up to 1048575 is followed by up to 21 zeros.
            return sign * double(chance() >> 44) * std::pow(10.0, double(size % 22));
        case 3:  // next to 2^53, in steps of a half
            return 9007199254740992.0 + double(std::int64_t(size % 128) - 64) / 2;
        case 4:  // a few decimals
            // For example, 123456 with a size of 2 gives 1234.56.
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
        // Seventeen significant digits identify any double, so a number printed in a failure can
        // be tried again exactly.
        if (written != expected && ++differences <= 10)
            ADD_FAILURE() << std::setprecision(17) << number << " written " << written.toStdString() << " not "
                          << expected.toStdString();
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace tidewheel
