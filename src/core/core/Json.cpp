#include "core/core/Json.h"

#include "core/core/Error.h"
#include "core/core/Meter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tidewheel::inline runtime {
namespace {

// The characters that JSON escapes with a letter, and their letters.
constexpr std::string_view ESCAPED = "\"\\\b\f\n\r\t";
constexpr std::string_view ESCAPES = "\"\\bfnrt";

char hexDigit(unsigned digit) {
    return char(digit < 10 ? '0' + digit : 'a' + digit - 10);
}

// Written straight into UTF-8, as QJsonDocument writes it: quotes, backslashes and control characters escaped, the
// rest as it is, and a surrogate without its pair as \u and its code. Going through QJsonDocument instead copies and
// converts each text three times, which for an account's large metadata took most of the time of answering.
void appendText(QByteArray& json, QStringView text) {
    // Before each run of characters that stand as they are, room is made for it and for the longest spelling of the
    // one after it, `\u` and four digits.
    qsizetype at = json.size();
    // Growing by the library's own steps keeps the buffer within twice what is written.
    const auto room = [&](qsizetype bytes) {
        if (at + bytes > json.size())
            json.resize(at + bytes);
        return json.data() + at;
    };
    *room(text.size() + 8) = '"';
    ++at;
    const char16_t* source = text.utf16();
    const char16_t* const end = source + text.size();
    while (source != end) {
        const char16_t* const plain = std::find_if(
            source, end, [](char16_t unit) { return unit < 0x20 || unit >= 0x80 || unit == '"' || unit == '\\'; });
        char* cursor = std::copy(source, plain, room(plain - source + 8));
        at = cursor - json.data();
        if ((source = plain) == end)
            break;
        const char16_t unit = *source++;
        if (unit < 0x80) {
            *cursor++ = '\\';
            if (const auto known = ESCAPED.find(char(unit)); known != ESCAPED.npos) {
                *cursor++ = ESCAPES[known];
            } else {
                cursor = std::copy_n("u00", 3, cursor);
                *cursor++ = hexDigit(unit >> 4);
                *cursor++ = hexDigit(unit & 0xf);
            }
        } else if (unit < 0x800) {
            *cursor++ = char(0xc0 | unit >> 6);
            *cursor++ = char(0x80 | (unit & 0x3f));
        } else if (!QChar::isSurrogate(unit)) {
            *cursor++ = char(0xe0 | unit >> 12);
            *cursor++ = char(0x80 | (unit >> 6 & 0x3f));
            *cursor++ = char(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && source != end && QChar::isLowSurrogate(*source)) {
            const char32_t point = QChar::surrogateToUcs4(unit, *source++);
            *cursor++ = char(0xf0 | point >> 18);
            *cursor++ = char(0x80 | (point >> 12 & 0x3f));
            *cursor++ = char(0x80 | (point >> 6 & 0x3f));
            *cursor++ = char(0x80 | (point & 0x3f));
        } else {
            cursor = std::copy_n("\\u", 2, cursor);
            for (int shift = 12; shift >= 0; shift -= 4)
                *cursor++ = hexDigit(unit >> shift & 0xf);
        }
        at = cursor - json.data();
    }
    *room(1) = '"';
    json.resize(at + 1);
}

// A whole number that a double holds exactly, up to 2^53, is written as an integer, as QJsonDocument keeps it: the
// shortest form would write 100000 as 1e+05, which a reader that wants an integer refuses.
void appendNumber(QByteArray& json, double number) {
    constexpr double EXACT = 9007199254740992.0;
    if (std::abs(number) <= EXACT && number == std::trunc(number))
        json += QByteArray::number(qint64(number));
    else if (std::isfinite(number))
        json += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    else
        json += "null";
}

// The text, and the meter that may stop its writing at each value.
struct Output {
    QByteArray json;
    Meter* meter;
};

void appendJson(Output& output, const Value& value) {
    QByteArray& json = output.json;
    if (output.meter)
        output.meter->check();
    switch (value.kind()) {
    case Value::Kind::Boolean:
        json += value.isTruthy() ? "true" : "false";
        return;
    case Value::Kind::Number:
        appendNumber(json, value.toNumber());
        return;
    case Value::Kind::Text:
        appendText(json, value.toText());
        return;
    case Value::Kind::Date:
        appendText(json, value.toDate().toUTC().toString(Qt::ISODateWithMs));
        return;
    case Value::Kind::List: {
        json += '[';
        const QList<Value> items = value.items();
        for (qsizetype index = 0; index < items.size(); ++index) {
            if (index)
                json += ',';
            appendJson(output, items[index]);
        }
        json += ']';
        return;
    }
    case Value::Kind::Record: {
        // In the order of their names, as a JSON object keeps them.
        QList<Value::Member> members = value.members();
        members.removeIf([](const Value::Member& member) { return member.value.isAbsent(); });
        std::sort(members.begin(), members.end(),
                  [](const Value::Member& one, const Value::Member& other) { return one.key < other.key; });
        json += '{';
        for (qsizetype index = 0; index < members.size(); ++index) {
            if (index)
                json += ',';
            appendText(json, members[index].key);
            json += ':';
            appendJson(output, members[index].value);
        }
        json += '}';
        return;
    }
    default:
        json += "null";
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

QByteArray toJson(const Value& value, Meter* meter) {
    Output output{.json = {}, .meter = meter};
    appendJson(output, value);
    return std::move(output.json);
}

// A QJsonDocument is always a list or a record, so the text is read as a list of one item.
Value parseJson(const QByteArray& json, Meter* meter) {
    if (meter)
        meter->check();
    QJsonParseError error;
    const QJsonArray wrapper = QJsonDocument::fromJson('[' + json + ']', &error).array();
    if (error.error != QJsonParseError::NoError)
        throw Error("Invalid JSON: " + error.errorString());
    if (wrapper.size() != 1)
        throw Error("Invalid JSON: not exactly one value");
    return fromJsonValue(wrapper.first());
}

}  // namespace tidewheel::inline runtime
