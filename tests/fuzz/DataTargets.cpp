// What the platform client reads: the wire, its store and the shipped result files.

#include "core/core/Json.h"
#include "core/io/Files.h"
#include "core/io/LocalStore.h"
#include "core/net/Amf.h"
#include "fuzz/Fuzz.h"
#include "sdk/utils/XmlValue.h"
#include "support/core/RuntimeTest.h"

#include <QCryptographicHash>

namespace tidewheel {
namespace {

using FuzzData = RuntimeTest;

// The child hangs in three places, twice in the outer record and once under a name in the list, so
// an encoder meets the same object again. The list holds numbered entries and a named one
// together.
Value recordOfEveryKind() {
    const Value child = Value::record({{"name", "Léa"}, {"born", QDateTime::fromSecsSinceEpoch(1'600'000'000)}});
    child.setClassName("Profile");
    const Value mixed = Value::list({1, -300'000, 0.5, true, false, nullptr, Value(), "", "name"});
    mixed.set("named", child);
    return Value::record({{"child", child}, {"again", child}, {"mixed", mixed}, {"empty", Value::record()}});
}

// Whatever was read can be written, and then reads back the same. The bytes are compared, since not-a-number differs
// from itself.
template <class Content, class Encode, class Decode>
void expectStable(const std::optional<Content>& content, Encode encode, Decode decode) {
    // A refused input leaves nothing to compare.
    if (!content)
        return;
    const QByteArray written = encode(*content);
    // The first writing is the yardstick, not the input, which may spell the same content in other
    // bytes. Decoding happens outside unlessRefused, so a refusal of our own output escapes and
    // counts as a fault.
    EXPECT_EQ(encode(decode(written)), written);
}

TEST_F(FuzzData, Amf) {
    const Value record = recordOfEveryKind();
    const QByteArray packet =
        Amf::encodePacket({{{"device_key", "key"}}, {{"skill.get", "/1", Value::list({record})}}});
    // These bytes do not come from encodePacket, so the seeds are not limited to what our encoder
    // writes. fromHex skips the spaces.
    const QByteArray olderPacket =
        QByteArray::fromHex("0000 0000 0001 000161 000162 ffffffff 0a00000006 030001610101000009 070001"
                            "080000000000016105000009 0b00000000000000000000 0c0000000161 10000154000009");
    fuzz({Amf::encode(record), packet, olderPacket}, [](const QByteArray& input) {
        const auto encode = [](const Value& value) { return Amf::encode(value); };
        const auto decode = [](const QByteArray& bytes) { return Amf::decode(bytes); };
        const auto decodePacket = [](const QByteArray& bytes) { return Amf::decodePacket(bytes); };
        expectStable(unlessRefused([&] { return Amf::decode(input); }), encode, decode);
        expectStable(unlessRefused([&] { return Amf::decodePacket(input); }), Amf::encodePacket, decodePacket);
    });
}

// An input is tried as a whole file, and as the content of a file whose digest is right.
TEST_F(FuzzData, StoreFile) {
    // The layout is an 8-byte mark, the 16-byte MD5 digest and then the content, which thus starts
    // at byte 24.
    const auto sealed = [](const QByteArray& content) -> QByteArray {
        return "TWSTORE1" + QCryptographicHash::hash(content, QCryptographicHash::Md5) + content;
    };
    const Value record = recordOfEveryKind();
    // If the store's layout changed and this helper did not, sealed inputs would be refused at the
    // door and the test would check next to nothing.
    ASSERT_EQ(sealed(Amf::encode(record)), LocalStore::encode(record));

    fuzz({Amf::encode(record), LocalStore::encode(record)}, [&](const QByteArray& input) {
        for (const QByteArray& file : {input, sealed(input)}) {
            const auto data = unlessRefused([&] { return LocalStore::decode(file); });
            // A file may be refused, but one that is accepted must hold a record, even if its
            // sealed content is a well-formed value of another kind.
            EXPECT_TRUE(!data || data->isRecord());
            expectStable(data, LocalStore::encode, LocalStore::decode);
        }
    });
}

TEST_F(FuzzData, ResultFile) {
    using namespace platform::sdk;
    QByteArrayList seeds = filesBelow(Files::applicationPath("locale/service/xml"), "result.xml");
    // Without this, a moved folder would go unnoticed, as the seed appended below keeps the list
    // from being empty.
    ASSERT_FALSE(seeds.isEmpty());
    seeds.append("<?xml version='1.0'?><r><a>1 & &#233;</a><a><![CDATA[2]]></a><k class='B'><k/><c/></k>x<!-- --></r>");

    fuzz(seeds, [](const QByteArray& input) {
        const auto root = unlessRefused([&] { return XmlElement::parse(input); });
        if (!root)
            return;
        // The lenient dialect refuses no well-formed file.
        toJson(childrenToValue(*root, XmlDialect::Result));
        // This dialect may refuse the tree, but only with Error; any other exception reaches the
        // engine as a failure.
        unlessRefused([&] { return childrenToValue(*root, XmlDialect::Config); });
    });
}

}  // namespace
}  // namespace tidewheel
