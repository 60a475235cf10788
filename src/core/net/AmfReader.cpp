/*
 * Decodes AMF bytes into Values, either one bare AMF3 value or a whole remoting packet. Input is a
 * cursor that hands out bytes from the front and throws when too few are left; Reader takes a
 * marker byte, builds the value it names and recurses for what that value holds. Later references
 * point into the Reader's tables, so values must be read strictly in the order of the bytes. The
 * values of a packet share one Input, but each has a Reader of its own, so its references start
 * again from zero.
 */
#include "core/core/Meter.h"
#include "core/core/Text.h"
#include "core/net/Amf.h"
#include "core/net/AmfFormat.h"

#include <QtEndian>

#include <cmath>

namespace tidewheel::inline runtime {
namespace Amf {
namespace {

// Nothing is allocated for a length that the input only claims: what is not there throws first.
class Input {
public:
    explicit Input(QByteArrayView bytes) : _rest(bytes) {}

    template <class Number>
    Number number() {
        return qFromBigEndian<Number>(take(sizeof(Number)).data());
    }

    // Bytes that are not UTF-8 are refused rather than mended: mended, two passwords would become one.
    static QString text(QByteArrayView bytes) {
        if (!bytes.isValidUtf8())
            throw Error("AMF: a text that is not UTF-8");
        return fromUtf8Whole(bytes);
    }
    QString name() { return text(take(number<quint16>())); }

    // Seven bits come from each of the first three bytes, high bits first, where a set top bit
    // says that another byte follows; a fourth gives all its eight. 0x81 0x00 gives 1 << 7 | 0,
    // which is 128.
    quint32 variable() {
        quint32 result = 0;
        for (int index = 0; index < 3; ++index) {
            const auto byte = number<quint8>();
            result = result << 7 | (byte & 0x7F);
            if (byte < 0x80)
                return result;
        }
        return result << 8 | number<quint8>();
    }

    void expectEnd() const {
        if (!_rest.isEmpty())
            throw Error("AMF: bytes left over");
    }

    QByteArrayView take(qsizetype length) {
        if (length > _rest.size())
            throw Error("AMF: the input is truncated");
        return std::exchange(_rest, _rest.sliced(length)).first(length);
    }

private:
    QByteArrayView _rest;
};

// The range is tested before the cast, since a double that qint64 cannot hold has no defined
// conversion. NaN fails the comparison and so becomes an invalid date too; fractions of a
// millisecond are cut off.
Value dateAt(double milliseconds) {
    constexpr double FURTHEST = 8.64e15;
    return std::abs(milliseconds) <= FURTHEST ? QDateTime::fromMSecsSinceEpoch(qint64(milliseconds)) : QDateTime();
}

// The result points into the table, so it has to be copied before the table grows, as `counted`
// and `readTraits` do by taking or returning a value.
template <class T>
const T& referenced(const QList<T>& table, quint32 index) {
    if (index >= table.size())
        throw Error("AMF: an unknown reference");
    return table[index];
}

// Reads values that share one set of reference tables.
class Reader {
public:
    Reader(Input& input, Meter* meter, Xml xml) : _input(input), _meter(meter), _xml(xml) {}

    Value read() {
        made();
        switch (const auto marker = Marker(_input.number<quint8>())) {
        case Marker::Undefined:
            return {};
        case Marker::Null:
            return nullptr;
        case Marker::False:
        case Marker::True:
            return marker == Marker::True;
        case Marker::Integer: {
            const int number = int(_input.variable());
            // The upper half of the range holds the negatives: 2 * INTEGER_LIMIT - 1 becomes -1.
            return number < INTEGER_LIMIT ? number : number - 2 * INTEGER_LIMIT;
        }
        case Marker::Double:
            return _input.number<double>();
        case Marker::String:
            return readText();
        case Marker::XmlDocument:
        case Marker::Xml:
            if (_xml == Xml::Refused)
                break;
            // XML becomes a plain text, yet takes a number among the objects, or later references
            // would be off by one.
            return readObject([&](quint32 length) { return counted(textOf(length)); });
        case Marker::Date:
            return readObject([&](quint32) { return dateAt(_input.number<double>()); });
        case Marker::Array:
            return readObject([&](quint32 size) { return readList(size); });
        case Marker::Object:
            return readObject([&](quint32 traits) { return readRecord(traits); });
        }
        throw Error("AMF: an unsupported type");
    }

    // Reads a value in the older encoding, which can switch to AMF3 for a single value. It does
    // not call `made` itself: `readOldList` and `readOldRecord` do so before each value they take.
    Value readInPacket() {
        switch (const auto marker = OldMarker(_input.number<quint8>())) {
        case OldMarker::Amf3:
            return read();
        case OldMarker::Number:
            return _input.number<double>();
        case OldMarker::Boolean:
            return _input.number<quint8>() != 0;
        case OldMarker::String:
            return counted(_input.name());
        case OldMarker::LongString:
            return counted(textOf(_input.number<quint32>()));
        case OldMarker::Null:
            return nullptr;
        case OldMarker::Undefined:
            return {};
        case OldMarker::Date: {
            Value date = dateAt(_input.number<double>());
            _input.number<quint16>();  // an unused time zone
            return date;
        }
        case OldMarker::Reference:
            return refer(referenced(_oldIndexes, _input.number<quint16>()));
        case OldMarker::StrictArray:
            return readNumbered(_oldIndexes, [&] { return readOldList(); });
        case OldMarker::Object:
        case OldMarker::MixedArray:
        case OldMarker::TypedObject:
            return readNumbered(_oldIndexes, [&] { return readOldRecord(marker); });
        default:
            throw Error("AMF: an unsupported type");
        }
    }

private:
    // The shape that records share: sealed keys are spelled here once and their values follow in
    // each record without keys, while a dynamic record brings further keys of its own.
    struct Traits {
        QString className;
        QStringList sealedKeys;
        bool dynamic;
    };

    // Each value made is a moment to stop the reading, should the request hold too much by now.
    void made() {
        _extent.countValue();
        if (_meter)
            _meter->check();
    }

    // Repeats by reference are counted as well, since a few bytes can name a long text again and
    // again.
    QString counted(QString text) {
        _extent.countText(text);
        return text;
    }

    // A text of so many bytes, which takes no more than twice as many in memory: a long one is a moment for the meter
    // to refuse it before it is made, once its bytes are known to be there. A length that the input only claims is
    // malformed, whatever the budget.
    QString textOf(quint32 length) {
        const QByteArrayView bytes = _input.take(length);
        if (_meter && length >= LONG_TEXT)
            _meter->check(2 * qint64(length));
        return Input::text(bytes);
    }

    static constexpr quint32 LONG_TEXT = 64 << 10;

    // The lowest bit of the head tells a length from a reference: 7 is 0b111, a new text of three
    // bytes, and 4 is 0b100, the text numbered 2.
    QString readText() {
        const quint32 head = _input.variable();
        if (!(head & 1))
            return counted(referenced(_texts, head >> 1));
        const QString text = counted(textOf(head >> 1));
        // An empty text gets no number; the writer does not count it either.
        if (head >> 1)
            _texts.append(text);
        return text;
    }

    Value refer(int index) {
        _extent.refer(std::size_t(index));
        return _objects[index];
    }

    // Each of the two encodings numbers its own objects; `indexes` maps its numbers to the common table.
    Value readNumbered(QList<int>& indexes, const auto& readContent) {
        // The extent has to number objects from 0 in step with `_objects`, as its index is where
        // the value is stored. If an old list is the first object and holds an AMF3 array, the
        // array is 1 in the common table but 0 in its own encoding, so `_indexes` holds 1 at
        // position 0.
        const int index = _extent.open();
        indexes.append(index);
        // Holds the place while the content is read, because the objects inside take the numbers
        // after this one.
        _objects.append(Value());
        Value value = readContent();
        _extent.close();
        _objects[index] = value;
        return value;
    }

    // Head 9 is 0b1001, new content with 4 handed on as its length, size or traits; head 2 refers
    // to the AMF3 object numbered 1.
    template <class ReadContent>
    Value readObject(const ReadContent& readContent) {
        const quint32 head = _input.variable();
        if (!(head & 1))
            return refer(referenced(_indexes, head >> 1));
        return readNumbered(_indexes, [&] { return readContent(head >> 1); });
    }

    Value readList(quint32 size) {
        Value list = Value::list();
        readMembers(list);
        list.setItems(itemsOf(size, [&] { return read(); }));
        return list;
    }

    // So many items, each a moment for the meter as the list grows.
    QList<Value> itemsOf(quint32 count, const auto& readItem) {
        // Not reserved for `count`, which may be far more than the input holds: a huge one fails
        // at the first item that is missing.
        QList<Value> items;
        for (quint32 index = 0; index < count; ++index) {
            Value item = readItem();
            checkGrowth(_meter, items);
            items.append(std::move(item));
        }
        return items;
    }

    // The object's own reference bit is gone from the head by now. 21 is 0b10101: new traits, no
    // encoding of the class's own, dynamic, and 21 >> 3 or two sealed keys.
    Traits readTraits(quint32 head) {
        if (!(head & 0b001))
            return referenced(_traits, head >> 1);
        if (head & 0b010)
            throw Error("AMF: an object in a class's own encoding");
        Traits traits{.className = readText(), .dynamic = (head & 0b100) != 0};
        for (quint32 index = 0; index < head >> 3; ++index)
            traits.sealedKeys.append(readText());
        _traits.append(traits);
        return traits;
    }

    Value readRecord(quint32 head) {
        // A copy, as reading the values may append to `_traits` and move its entries.
        const Traits traits = readTraits(head);
        Value record = Value::record();
        record.setClassName(traits.className);
        for (const QString& key : traits.sealedKeys)
            record.set(counted(key), read());
        if (traits.dynamic)
            readMembers(record);
        return record;
    }

    void readMembers(const Value& container) {
        for (QString key = readText(); !key.isEmpty(); key = readText())
            container.set(key, read());
    }

    Value readOldList() {
        const Value list = Value::list();
        list.setItems(itemsOf(_input.number<quint32>(), [&] {
            made();
            return readInPacket();
        }));
        return list;
    }

    // A class name or a count comes first, depending on the marker. Keys are written out in full
    // here and never enter `_texts`, which belongs to AMF3.
    Value readOldRecord(OldMarker marker) {
        Value record = Value::record();
        if (marker == OldMarker::TypedObject)
            record.setClassName(_input.name());
        else if (marker == OldMarker::MixedArray)
            _input.number<quint32>();  // a count that the end marker makes needless
        for (QString key = _input.name(); !key.isEmpty(); key = _input.name()) {
            made();
            record.set(counted(key), readInPacket());
        }
        if (OldMarker(_input.number<quint8>()) != OldMarker::ObjectEnd)
            throw Error("AMF: an object without its end");
        return record;
    }

    Input& _input;
    Meter* const _meter;
    const Xml _xml;
    Extent _extent;
    QList<QString> _texts;
    QList<Traits> _traits;
    QList<Value> _objects;
    QList<int> _indexes;
    QList<int> _oldIndexes;
};

// Writers may leave the length unknown, so it is not relied on.
Value readSized(Input& input, Meter* meter, Xml xml) {
    input.number<quint32>();
    Reader reader(input, meter, xml);
    Value value = reader.readInPacket();
    return value;
}

}  // namespace

Value decode(const QByteArray& bytes, Meter* meter, Xml xml) {
    Input input(bytes);
    Reader reader(input, meter, xml);
    Value value = reader.read();
    input.expectEnd();
    return value;
}

Packet decodePacket(const QByteArray& bytes, Meter* meter, Xml xml) {
    Input input(bytes);
    if (const auto version = input.number<quint16>(); version != 0 && version != PACKET_VERSION)
        throw Error("AMF: not a remoting packet");
    Packet packet;
    for (auto left = input.number<quint16>(); left > 0; --left) {
        const QString name = input.name();
        // The flag stands before the value in the bytes, so it is read here rather than within the
        // braces below.
        const bool mustUnderstand = input.number<quint8>() != 0;
        packet.headers.append({name, readSized(input, meter, xml), mustUnderstand});
    }
    for (auto left = input.number<quint16>(); left > 0; --left) {
        const QString target = input.name();
        const QString response = input.name();
        // The word "null" stands for no response, and `encodeMessage` writes an empty one back as
        // that word.
        packet.messages.append({target, response == "null" ? QString() : response, readSized(input, meter, xml)});
    }
    input.expectEnd();
    return packet;
}

}  // namespace Amf
}  // namespace tidewheel::inline runtime
