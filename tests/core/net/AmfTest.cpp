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
