#pragma once

// Changes the members of a JSON object, as the gateway stores it, in its text, without reading it into values: so that
// a save to large stored data costs, while others wait, a copy of the text rather than all its values made, merged and
// written out again.

#include "core/core/Meter.h"
#include "core/core/Value.h"

#include <functional>
#include <optional>

namespace tidewheel::gateway {

struct StoredJson {
    QByteArray json;
    // How many values the object holds, itself included: what reading it back makes.
    qint64 values;
};

// A member to put in place, written already: its key, and its value unless it is to be left out.
struct WrittenMember {
    QByteArray key;
    std::optional<QByteArray> value;
    // How many values the value holds, itself included.
    qint64 values = 0;
};

// What reading stored JSON of `bytes` bytes and `values` values back over remoting, whose answers cost the most, holds
// at most: a list of empty lists took 230 bytes a value, and a long text some five times its bytes.
constexpr qint64 readBackCost(qint64 bytes, qint64 values) {
    return values * 320 + bytes * 6;
}

// The members written as JSON exactly, so that they read back as they are, which may be done before their turn, while
// other calls go on. The meter may stop it; a value that JSON cannot keep throws Error.
QList<WrittenMember> written(const QList<Value::Member>& members, Meter* meter);
// The same, or nothing once the object of those members alone would pass `most` bytes, where the writing stops.
std::optional<QList<WrittenMember>> written(const QList<Value::Member>& members, Meter* meter, qsizetype most);

// The object with the members given in place of those of the same names, and those whose value is absent left out.
// The meter may stop the work as the text grows. Throws Error when `stored` is not a JSON object.
StoredJson withMembers(QByteArrayView stored, const QList<WrittenMember>& members, Meter* meter);
StoredJson withMembers(QByteArrayView stored, const QList<Value::Member>& members, Meter* meter);

// How many values the JSON text of one value holds, itself included. Throws Error when it is not JSON.
qint64 valuesIn(QByteArrayView json);

// A value as it stands in stored JSON text, and how many values it holds, itself included.
struct StoredValue {
    QByteArrayView json;
    qint64 values = 0;
};

// A member of a stored JSON object: its key as written, quoted, its value, and the whole of it, key and value.
struct StoredMember {
    QByteArrayView key;
    QByteArrayView value;
    QByteArrayView whole;
    qint64 values = 0;
};

// Visits the members of a stored JSON object, or the items of a stored JSON list, in their order, found in the text
// without reading it into values or listing them; a visit of a member that returns false ends the walk. Throws Error
// when the text is not an object, or a list.
void forEachMember(QByteArrayView stored, const std::function<bool(const StoredMember&)>& visit);
void forEachItem(QByteArrayView stored, const std::function<void(const StoredValue&)>& visit);
// The value of the object's member of that key, if it has one.
std::optional<StoredValue> memberOf(QByteArrayView stored, const QString& key);

}  // namespace tidewheel::gateway
