#include "core/net/Amf.h"
#include "core/core/Error.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {
namespace {

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

Value typed(const QString& className, std::initializer_list<Value::Member> members) {
    Value record = Value::record(members);
    record.setClassName(className);
    return record;
}

// The bytes in this file were worked out by hand from the format's description.
TEST(AmfCodec, AgreesWithTheFormatBothWays) {
    const Value shared = Value::record();
    const Value mixed = Value::list({true});
    mixed.set("k", nullptr);
    const std::pair<Value, const char*> cases[] = {
        {Value(), "00"},
        {nullptr, "01"},
        {false, "02"},
        {127, "04 7F"},
        {128, "04 81 00"},
        {16384, "04 81 80 00"},
        {2097152, "04 80 C0 80 00"},
        {268435455, "04 BF FF FF FF"},
        {-1, "04 FF FF FF FF"},
        {268435456, "05 41B0000000000000"},
        {1.5, "05 3FF8000000000000"},
        {"", "06 01"},
        {"é", "06 05 C3A9"},
        {QDateTime::fromMSecsSinceEpoch(1024), "08 01 4090000000000000"},
        {Value::list({"a", "", "a"}), "09 07 01  06 03 61  06 01  06 00"},
        {mixed, "09 03 03 6B 01 01 03"},
        {Value::list({shared, shared}), "09 05 01  0A 0B 01 01  0A 02"},
        {Value::list({typed("T", {{"a", 1}}), typed("T", {{"a", 2}})}),
         "09 05 01  0A 0B 03 54 03 61 04 01 01  0A 01 02 04 02 01"},
        {Value::record({{"", 1}}), "0A 1B 01 01 04 01 01"},
    };
    for (const auto& [value, digits] : cases) {
        EXPECT_EQ(Amf::encode(value).toHex(), hex(digits).toHex());
        EXPECT_EQ(Amf::decode(hex(digits)), value) << digits;
    }
}

// A text may begin with U+FEFF, which is then a character of it like any other, not a mark of its encoding.
TEST(AmfCodec, KeepsEveryCharacterOfATextAsSent) {
    const QString mark(QChar(0xFEFF));
    const std::pair<Value, const char*> both[] = {
        {mark + "x", "06 09 EFBBBF78"},
        {mark + mark + "a", "06 0F EFBBBFEFBBBF61"},
        {mark, "06 07 EFBBBF"},
        {Value::list({mark + "x", mark + "x"}), "09 05 01  06 09 EFBBBF78  06 00"},
        {Value::record({{mark + "a", mark + "a"}, {"a", 2}}), "0A 0B 01  09 EFBBBF61 06 00  03 61 04 02  01"},
    };
    for (const auto& [value, digits] : both) {
        EXPECT_EQ(Amf::encode(value).toHex(), hex(digits).toHex());
        EXPECT_EQ(Amf::decode(hex(digits)), value) << digits;
    }
    // What the writer never makes: a sealed key and a class's name, and an XML text, which only a client reads.
    EXPECT_EQ(Amf::decode(hex("0A 13 09 EFBBBF54 09 EFBBBF61 04 01")), typed(mark + "T", {{mark + "a", 1}}));
    EXPECT_EQ(Amf::decode(hex("0B 09 EFBBBF78"), nullptr, Amf::Xml::AsText), mark + "x");

    // And so in the older encoding: texts, long texts, keys, a class's name, and a packet's header and target.
    const std::pair<Value, const char*> older[] = {
        {mark + "x", "02 0004 EFBBBF78"},
        {mark + "x", "0C 00000004 EFBBBF78"},
        {Value::record({{mark + "a", 1}, {"a", 2}}),
         "03 0004 EFBBBF61 00 3FF0000000000000  0001 61 00 4000000000000000  0000 09"},
        {typed(mark + "T", {{"a", 1}}), "10 0004 EFBBBF54  0001 61 00 3FF0000000000000  0000 09"},
    };
    for (const auto& [value, digits] : older)
        EXPECT_EQ(
            Amf::decodePacket(hex("0000 0000 0001 0001 61 0002 2F31 FFFFFFFF") + hex(digits)).messages.at(0).value,
            value)
            << digits;
    const Amf::Packet packet =
        Amf::decodePacket(hex("0000 0001 0004 EFBBBF68 00 FFFFFFFF 05  0001 0004 EFBBBF61 0002 2F31 FFFFFFFF 05"));
    EXPECT_EQ(packet.headers.at(0).name, mark + "h");
    EXPECT_EQ(packet.messages.at(0).target, mark + "a");
}

TEST(AmfCodec, ReadsSealedObjectsAndKeepsSharedOnesShared) {
    const Value list = Amf::decode(hex("09 07 01  0A 13 03 54 03 61 04 01  0A 01 04 02  0A 02"));
    EXPECT_EQ(list.at(1), typed("T", {{"a", 2}}));
    EXPECT_TRUE(list.at(2).isSame(list.at(0)));
}

TEST(AmfCodec, WritesCallsAndReadsAnswersInEitherEncoding) {
    const Amf::Packet call{{{"h", "v"}}, {{"a.b", "/1", Value::list({1})}}};
    EXPECT_EQ(Amf::encodePacket(call).toHex(), hex("0003  0001 0001 68 00 00000004 11 06 03 76"
                                                   "0001 0003 612E62 0002 2F31 00000008 0A 00000001 11 04 01")
                                                   .toHex());

    const Amf::Packet answer = Amf::decodePacket(hex(
        "0000 0000 0001 0001 78 0004 6E756C6C FFFFFFFF  03 0001 6E 00 3FF8000000000000 0001 73 02 0001 61 0000 09"));
    EXPECT_EQ(answer.messages.at(0).value, Value::record({{"n", 1.5}, {"s", "a"}}));
}

TEST(AmfCodec, RefusesHostileInput) {
    // Each list holds the one before it twice: a hundred bytes for a trillion values.
    QByteArray doubling = hex("09 51 01  09 01 01");
    for (char previous = 1; previous < 40; ++previous)
        doubling += hex("09 05 01") + (QByteArray("\x09") + char(previous * 2)).repeated(2);

    const QByteArray cases[] = {
        hex("09 03 01 09 00"),
        hex("06 00"),
        hex("0A 01"),
        hex("06 FFFFFFFF"),
        hex("09 FFFFFFFF 01"),
        hex("0A 07 01"),
        hex("7F"),
        hex("01 01"),
        hex("09 03 01").repeated(100'000),
        doubling,
        // Texts that are not UTF-8: a stray byte, a surrogate, a form too long, and in a key.
        hex("06 03 FF"),
        hex("06 07 EDA080"),
        hex("06 05 C0AF"),
        hex("0A 0B 01 03 FE 01 01"),
        // XML, unless the reader is asked to make a text of it.
        hex("0B 03 78"),
        hex("07 03 78"),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_THROW(Amf::decode(bytes), Error) << bytes.left(16).toHex().data();
    // And so in the older encoding of a packet, in a value or in a target.
    for (const char* packet :
         {"0000 0000 0001 0001 61 0002 2F31 FFFFFFFF 02 0001 FF", "0000 0000 0001 0001 FF 0002 2F31 FFFFFFFF 05"})
        EXPECT_THROW(Amf::decodePacket(hex(packet)), Error) << packet;
    EXPECT_EQ(Amf::decodePacket(hex("0000 0000 0001 0001 61 0002 2F31 FFFFFFFF 02 0002 C3BF")).messages.at(0).value,
              "ÿ");

    const QByteArray whole = Amf::encodePacket({{{"h", "v"}}, {{"a", "/1", Value::list({typed("T", {{"a", 1.5}})})}}});
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_THROW(Amf::decodePacket(whole.first(length)), Error) << length;
}

TEST(AmfCodec, NeverWritesACycle) {
    const Value record = Value::record();
    record.set("self", record);
    EXPECT_THROW(Amf::encode(record), Error);
    record.remove("self");
}

}  // namespace
}  // namespace tidewheel
