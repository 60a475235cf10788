#include "core/core/Json.h"

#include "core/core/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tidewheel::inline runtime {
namespace {

QJsonValue toJsonValue(const Value& value) {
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
            array.append(toJsonValue(item));
        return array;
    }
    case Value::Kind::Record: {
        QJsonObject object;
        for (const auto& [key, member] : value.members()) {
            if (!member.isAbsent())
                object.insert(key, toJsonValue(member));
        }
        return object;
    }
    default:
        return QJsonValue::Null;
    }
}

Value fromJsonValue(const QJsonValue& json) {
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
            list.append(fromJsonValue(item));
        return list;
    }
    case QJsonValue::Object: {
        const Value record = Value::record();
        const QJsonObject object = json.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            record.set(member.key(), fromJsonValue(member.value()));
        return record;
    }
    default:
        return nullptr;
    }
}

}  // namespace

// A QJsonDocument is always a list or a record, so both directions go through a list of one item.

QByteArray toJson(const Value& value) {
    QJsonArray wrapper;
    wrapper.append(toJsonValue(value));
    // Trimmed in place, since an answer may be large.
    QByteArray json = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
    json.chop(1);
    json.remove(0, 1);
    return json;
}

Value parseJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonArray wrapper = QJsonDocument::fromJson('[' + json + ']', &error).array();
    if (error.error != QJsonParseError::NoError)
        throw Error("Invalid JSON: " + error.errorString());
    if (wrapper.size() != 1)
        throw Error("Invalid JSON: not exactly one value");
    return fromJsonValue(wrapper.first());
}

}  // namespace tidewheel::inline runtime
