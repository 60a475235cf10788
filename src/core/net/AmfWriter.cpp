/*
 * Encodes Values into the AMF bytes that the reader takes in. Writer appends to an array it does
 * not own and replaces a repeated text, object or set of traits by a reference to its number;
 * numbers must be given in the very order in which the reader counts, or later references go
 * astray. Within a packet each header and message has a Writer of its own behind a length.
 * `encodePacket` is the head followed by its messages, so the pieces can also be made one at a
 * time, if as many messages follow as the head announced.
 */
#include "core/core/Meter.h"
#include "core/net/Amf.h"
#include "core/net/AmfFormat.h"

#include <QHash>
#include <QtEndian>

#include <cmath>

namespace tidewheel::inline runtime {
namespace Amf {
namespace {

template <class Number>
void writeNumber(QByteArray& bytes, Number number) {
    char encoded[sizeof number];
    qToBigEndian(number, encoded);
    bytes.append(encoded, sizeof encoded);
}

void writeCount(QByteArray& bytes, qsizetype count) {
    if (count > 0xFFFF)
        throw Error("AMF: the packet is too large");
    writeNumber(bytes, quint16(count));
}

void writeName(QByteArray& bytes, const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    writeCount(bytes, utf8.size());
    bytes.append(utf8);
}

// Writes values that share one set of reference tables onto the end of the bytes. Each value written is a moment for
// the meter to stop the writing.
class Writer {
public:
    Writer(QByteArray& bytes, Meter* meter) : _bytes(bytes), _meter(meter) {}
    Writer(const Writer&) = delete;

    void writeInPacket(const Value& value) {
        mark(OldMarker::Amf3);
        write(value);
    }

    // The outer list takes no number in `_objects`, because AMF3 references count only AMF3
    // objects; the reader keeps the two counts apart as well.
    void writeArguments(const Value& arguments) {
        mark(OldMarker::StrictArray);
        writeNumber(_bytes, quint32(arguments.size()));
        for (const Value& argument : arguments.items())
            writeInPacket(argument);
    }

    void write(const Value& value) {
        _extent.countValue();
        if (_meter)
            _meter->check();
        switch (value.kind()) {
        case Value::Kind::Absent:
            return mark(Marker::Undefined);
        case Value::Kind::Null:
            return mark(Marker::Null);
        case Value::Kind::Boolean:
            return mark(value.isTruthy() ? Marker::True : Marker::False);
        case Value::Kind::Number:
            return writeIntegerOrDouble(value.toNumber());
        case Value::Kind::Text:
            mark(Marker::String);
            return writeText(value.toText());
        case Value::Kind::Date:
            return writeObject(Marker::Date, value, &Writer::writeDate);
        case Value::Kind::List:
            return writeObject(Marker::Array, value, &Writer::writeList);
        case Value::Kind::Record:
            return writeObject(Marker::Object, value, &Writer::writeRecord);
        }
    }

private:
    void mark(auto marker) { _bytes.append(char(marker)); }

    // 29 bits in one to four bytes: seven in each but the fourth, which takes eight.
    void writeVariable(quint32 number) {
        // The last byte holds eight bits, so the groups before it start at 8, 15 and 22: 1 << 21
        // gives 0x80 0xC0 0x80 0x00.
        if (number >= 1 << 21) {
            for (const int shift : {22, 15, 8})
                _bytes.append(char(number >> shift | 0x80));
            _bytes.append(char(number));
            return;
        }
        // Leading groups of zeros are left out: 5 takes one byte, 128 takes 0x81 0x00.
        for (const int shift : {14, 7}) {
            if (number >> shift)
                _bytes.append(char(number >> shift | 0x80));
        }
        _bytes.append(char(number & 0x7F));
    }

    // The low bit tells a length from a reference, so 3 is written as 7. The limit leaves room for
    // that bit.
    void writeInline(qsizetype length) {
        if (length >= INTEGER_LIMIT)
            throw Error("AMF: the value is too large");
        writeVariable(quint32(length) << 1 | 1);
    }

    // -0 is a double, as only a double can say it.
    void writeIntegerOrDouble(double number) {
        // NaN and the infinities fail the range and 0.5 the trunc, so the cast to int below meets
        // only whole numbers that fit.
        if (number >= -INTEGER_LIMIT && number < INTEGER_LIMIT && number == std::trunc(number) &&
            !(number == 0 && std::signbit(number))) {
            mark(Marker::Integer);
            // The mask keeps a negative number's low bits: -1 is written as 2 * INTEGER_LIMIT - 1,
            // which the reader turns back.
            writeVariable(quint32(int(number)) & (2 * INTEGER_LIMIT - 1));
        } else {
            mark(Marker::Double);
            writeNumber(_bytes, number);
        }
    }

    void writeText(const QString& text) {
        _extent.countText(text);
        // Not entered in the table, as the reader gives an empty text no number.
        if (text.isEmpty())
            return writeInline(0);
        if (const auto known = _texts.constFind(text); known != _texts.cend())
            return writeVariable(*known << 1);
        _texts.insert(text, quint32(_texts.size()));
        const QByteArray utf8 = text.toUtf8();
        writeInline(utf8.size());
        _bytes.append(utf8);
    }

    void writeObject(Marker marker, const Value& value, void (Writer::*writeContent)(const Value&)) {
        mark(marker);
        if (const auto known = _objects.constFind(value.identity()); known != _objects.cend()) {
            _extent.refer(*known);
            return writeVariable(*known << 1);
        }
        const int index = _extent.open();
        // A value without an identity has still used up a number, as the reader counts it, but is
        // written in full each time. Others are entered before their content, so that one that
        // contains itself is met as known and does not recurse without end.
        if (value.identity())
            _objects.insert(value.identity(), quint32(index));
        (this->*writeContent)(value);
        _extent.close();
    }

    void writeDate(const Value& date) {
        writeInline(0);
        writeNumber(_bytes, date.toNumber());
    }

    void writeList(const Value& list) {
        writeInline(list.size());
        writeMembers(list);
        for (const Value& item : list.items())
            write(item);
    }

    // Every record is a dynamic object. The empty key would end its members, so that one is written as a sealed member.
    void writeRecord(const Value& record) {
        const bool hasEmptyKey = record.has("");
        // The same class with and without the empty key needs two sets of traits.
        const std::pair traits(record.className(), hasEmptyKey);
        if (const qsizetype known = _traits.indexOf(traits); known >= 0) {
            writeVariable(quint32(known) << 2 | 0b01);
        } else {
            _traits.append(traits);
            // 0b1011 says new object, new traits and dynamic, and from the fifth bit on comes the
            // number of sealed keys: 11 without the empty key, 27 with it.
            writeVariable(quint32(hasEmptyKey) << 4 | 0b1011);
            writeText(record.className());
            if (hasEmptyKey)
                writeText("");
        }
        if (hasEmptyKey)
            write(record[""]);
        writeMembers(record);
    }

    void writeMembers(const Value& container) {
        for (const auto& [key, value] : container.members()) {
            if (key.isEmpty())
                continue;
            writeText(key);
            write(value);
        }
        writeText({});
    }

    QByteArray& _bytes;
    Meter* const _meter;
    Extent _extent;
    QHash<QString, quint32> _texts;
    // Keyed by address, so the values must live as long as the writer: an address used again would
    // pass for a repeat.
    QHash<const void*, quint32> _objects;
    QList<std::pair<QString, bool>> _traits;
};

// The length is written first and filled in once the value is written after it.
void writeSized(QByteArray& bytes, const Value& value, void (Writer::*write)(const Value&), Meter* meter) {
    // An offset, as appending may move the bytes. The length leaves out its own four: from 10 to
    // 20 it is 6.
    const qsizetype start = bytes.size();
    writeNumber(bytes, quint32(0));
    Writer writer(bytes, meter);
    (writer.*write)(value);
    qToBigEndian(quint32(bytes.size() - start - 4), bytes.data() + start);
}

}  // namespace

QByteArray encode(const Value& value, Meter* meter) {
    QByteArray bytes;
    Writer writer(bytes, meter);
    writer.write(value);
    return bytes;
}

QByteArray encodePacket(const Packet& packet) {
    QByteArray bytes = encodePacketHead(packet.headers, packet.messages.size());
    for (const Message& message : packet.messages)
        bytes += encodeMessage(message);
    return bytes;
}

QByteArray encodePacketHead(const QList<Header>& headers, qsizetype messageCount) {
    QByteArray bytes;
    writeNumber(bytes, PACKET_VERSION);
    writeCount(bytes, headers.size());
    for (const Header& header : headers) {
        writeName(bytes, header.name);
        bytes.append(char(header.mustUnderstand));
        writeSized(bytes, header.value, &Writer::writeInPacket, nullptr);
    }
    writeCount(bytes, messageCount);
    return bytes;
}

QByteArray encodeMessage(const Message& message, Meter* meter) {
    QByteArray bytes;
    // A response name makes it a call, whose value has to be a list, as its items go out as the
    // arguments; otherwise the value itself is sent, with "null" as the response.
    const bool isCall = !message.response.isEmpty();
    writeName(bytes, message.target);
    writeName(bytes, isCall ? message.response : "null");
    writeSized(bytes, message.value, isCall ? &Writer::writeArguments : &Writer::writeInPacket, meter);
    return bytes;
}

}  // namespace Amf
}  // namespace tidewheel::inline runtime
