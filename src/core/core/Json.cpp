#include "core/core/Json.h"

#include "core/core/Error.h"
#include "core/core/Meter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
void appendText(QByteArray& json, QStringView text, Spelling spelling = Spelling::Loose) {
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
            if (spelling == Spelling::Exact)
                throw Error("A text that is not Unicode cannot be kept: it holds half of a surrogate pair.");
            cursor = std::copy_n("\\u", 2, cursor);
            for (int shift = 12; shift >= 0; shift -= 4)
                *cursor++ = hexDigit(unit >> shift & 0xf);
        }
        at = cursor - json.data();
    }
    *room(1) = '"';
    json.resize(at + 1);
}

// The days from 1970-01-01 to a day of the Gregorian calendar, and back, for any year: year 0 is 1 BC, as ISO 8601
// counts. The eras of 400 years, which repeat exactly, keep the arithmetic in whole numbers.
struct Day {
    qint64 year;
    int month;
    int day;
};

constexpr qint64 floorDivision(qint64 number, qint64 divisor) {
    return number / divisor - (number % divisor < 0 ? 1 : 0);
}

constexpr qint64 daysSinceEpoch(Day date) {
    const qint64 year = date.year - (date.month <= 2 ? 1 : 0);
    const qint64 era = floorDivision(year, 400);
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr Day dayAt(qint64 days) {
    days += 719468;
    const qint64 era = floorDivision(days, 146097);
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shifted = (5 * dayOfYear + 2) / 153;
    const int month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, int(dayOfYear - (153 * shifted + 2) / 5 + 1)};
}

constexpr qint64 DAY = 86'400'000;

// "2027-01-01T00:00:00.000Z", in UTC to the millisecond; a year beyond 0 to 9999 has a sign and at least six digits,
// as ISO 8601 widens it.
QByteArray dateText(qint64 milliseconds) {
    const qint64 days = floorDivision(milliseconds, DAY);
    const qint64 time = milliseconds - days * DAY;
    const Day date = dayAt(days);
    QByteArray year = QByteArray::number(std::abs(date.year));
    if (date.year >= 0 && date.year <= 9999)
        year = year.rightJustified(4, '0');
    else
        year = (date.year < 0 ? "-" : "+") + year.rightJustified(6, '0');
    char rest[32];
    std::snprintf(rest, sizeof rest, "-%02d-%02dT%02d:%02d:%02d.%03dZ", date.month, date.day, int(time / 3'600'000),
                  int(time / 60'000 % 60), int(time / 1000 % 60), int(time % 1000));
    return year + rest;
}

// The instant that dateText() spells, or nothing for any other text.
std::optional<qint64> instantOf(QStringView text) {
    const QByteArray spelled = text.toLatin1();
    long long year = 0;
    int month = 0;
    int day = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    int length = 0;
    if (std::sscanf(spelled.constData(), "%lld-%2d-%2dT%2d:%2d:%2d.%3dZ%n", &year, &month, &day, &hours, &minutes,
                    &seconds, &milliseconds, &length) != 7 ||
        length != spelled.size() || month < 1 || month > 12 || day < 1 || day > 31 || std::abs(year) > 1'000'000'000)
        return std::nullopt;
    const __int128 exact = __int128(daysSinceEpoch({year, month, day})) * DAY + hours * 3'600'000 + minutes * 60'000 +
                           seconds * 1000 + milliseconds;
    if (exact < std::numeric_limits<qint64>::min() || exact > std::numeric_limits<qint64>::max())
        return std::nullopt;
    const auto instant = qint64(exact);
    // Only the one spelling of each instant, which leaves out the 31st of February and a 25th hour.
    if (dateText(instant) != spelled)
        return std::nullopt;
    return instant;
}

// A double in the shortest digits that read back as it, spelled as QByteArray::number(number, 'g',
// QLocale::FloatingPointShortest) spells it: in decimals unless the exponent's form is shorter. Written into a buffer
// on the stack, since making a QByteArray for each number was most of the time of writing a list of numbers, and with
// many threads writing at once most of that was waiting for the allocator's lock.
char* spellShortest(char* cursor, double number) {
    char scientific[32];
    const char* const end = std::to_chars(scientific, std::end(scientific), number, std::chars_format::scientific).ptr;
    const char* at = scientific;
    if (*at == '-')
        *cursor++ = *at++;
    // "d.ddde-XX": the digits without their point, and where the point goes among them.
    char digits[20];
    int count = 0;
    const char* const e = std::find(at, end, 'e');
    for (; at != e; ++at)
        if (*at != '.')
            digits[count++] = *at;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    const int point = exponent + 1;
    // What the exponent's form adds ("e", its sign, at least two digits, and a point after a first digit of several)
    // against the zeros that the decimal form adds.
    const int bias = count > 1 ? 5 : 4;
    const bool decimal = point <= 0 ? 1 - point < bias : point <= count + bias;
    if (!decimal) {
        *cursor++ = digits[0];
        if (count > 1) {
            *cursor++ = '.';
            cursor = std::copy(digits + 1, digits + count, cursor);
        }
        *cursor++ = 'e';
        *cursor++ = exponent < 0 ? '-' : '+';
        if (std::abs(exponent) < 10)
            *cursor++ = '0';
        return std::to_chars(cursor, cursor + 4, std::abs(exponent)).ptr;
    }
    if (point <= 0) {
        cursor = std::copy_n("0.", 2, cursor);
        cursor = std::fill_n(cursor, -point, '0');
        return std::copy(digits, digits + count, cursor);
    }
    if (point >= count)
        return std::fill_n(std::copy(digits, digits + count, cursor), point - count, '0');
    cursor = std::copy(digits, digits + point, cursor);
    *cursor++ = '.';
    return std::copy(digits + point, digits + count, cursor);
}

// A whole number that a double holds exactly, up to 2^53, is written as an integer, as QJsonDocument keeps it: the
// shortest form would write 100000 as 1e+05, which a reader that wants an integer refuses. Zero is written without its
// sign, as before, unless exactly.
void appendNumber(QByteArray& json, double number, Spelling way) {
    constexpr double EXACT = 9007199254740992.0;
    if (number == 0 && std::signbit(number) && way == Spelling::Exact) {
        json += "-0";
        return;
    }
    // The longest spelling is 24 characters: a sign, 17 digits, a point and an exponent of three digits.
    char spelling[32];
    const char* end;
    if (std::abs(number) <= EXACT && number == std::trunc(number))
        end = std::to_chars(spelling, std::end(spelling), qint64(number)).ptr;
    else if (std::isfinite(number))
        end = spellShortest(spelling, number);
    else
        end = std::copy_n("null", 4, spelling);
    json.append(spelling, end - spelling);
}

// The text, the meter that may stop its writing at each value, how it spells what JSON cannot say, and the length
// past which it is given up.
struct Output {
    QByteArray json;
    Meter* meter;
    Spelling spelling;
    qsizetype most = std::numeric_limits<qsizetype>::max();
};

[[noreturn]] void unkept(const char* what) {
    throw Error(QString("%1 cannot be kept: JSON has no spelling for it.").arg(what));
}

// A date as its text; kept exactly, the text's first character escaped, which marks it as a date.
void appendDate(Output& output, const QDateTime& date) {
    const bool exact = output.spelling == Spelling::Exact;
    if (!date.isValid()) {
        if (exact)
            unkept("An invalid date");
        output.json += R"("")";
        return;
    }
    const QByteArray text = dateText(date.toMSecsSinceEpoch());
    if (!exact) {
        output.json += '"' + text + '"';
        return;
    }
    output.json += "\"\\u00";
    output.json += QByteArray(1, text[0]).toHex();
    output.json += text.sliced(1) + '"';
}

// Thrown once the text has passed its length.
struct PastMost {};

void appendJson(Output& output, const Value& value);

// A record's members in the order of their names, as a JSON object keeps them. Most often they are in that order
// already, as read, but for a few set since, which come last: so only those from the first out of order on are sorted,
// by their places, and merged with those before them as they are written, rather than the whole record being copied
// and sorted again for each answer.
void appendMembers(Output& output, const QList<Value::Member>& members) {
    const auto before = [&](qsizetype one, qsizetype other) { return members.at(one).key < members.at(other).key; };
    const qsizetype inOrder =
        std::is_sorted_until(members.cbegin(), members.cend(),
                             [](const Value::Member& one, const Value::Member& other) { return one.key < other.key; }) -
        members.cbegin();
    std::vector<qsizetype> rest(members.size() - inOrder);
    std::iota(rest.begin(), rest.end(), inOrder);
    if (!std::is_sorted(rest.cbegin(), rest.cend(), before))
        std::sort(rest.begin(), rest.end(), before);
    QByteArray& json = output.json;
    json += '{';
    bool first = true;
    auto later = rest.cbegin();
    for (qsizetype next = 0; next < inOrder || later != rest.cend();) {
        const qsizetype place = later == rest.cend() || (next < inOrder && before(next, *later)) ? next++ : *later++;
        const Value::Member& member = members.at(place);
        if (member.value.isAbsent())
            continue;
        if (!std::exchange(first, false))
            json += ',';
        appendText(json, member.key, output.spelling);
        json += ':';
        appendJson(output, member.value);
    }
    json += '}';
}

void appendJson(Output& output, const Value& value) {
    QByteArray& json = output.json;
    const bool exact = output.spelling == Spelling::Exact;
    if (json.size() > output.most)
        throw PastMost();
    if (output.meter)
        output.meter->check();
    switch (value.kind()) {
    case Value::Kind::Boolean:
        json += value.isTruthy() ? "true" : "false";
        return;
    case Value::Kind::Number:
        if (exact && !std::isfinite(value.toNumber()))
            unkept("A number that is not finite");
        appendNumber(json, value.toNumber(), output.spelling);
        return;
    case Value::Kind::Text:
        appendText(json, value.toText(), output.spelling);
        return;
    case Value::Kind::Date:
        appendDate(output, value.toDate());
        return;
    case Value::Kind::List: {
        if (exact && !value.members().isEmpty())
            unkept("A list with named members");
        json += '[';
        const QList<Value> items = value.items();
        for (qsizetype index = 0; index < items.size(); ++index) {
            if (index)
                json += ',';
            if (exact && items[index].isAbsent())
                unkept("Undefined in a list");
            appendJson(output, items[index]);
        }
        json += ']';
        return;
    }
    case Value::Kind::Record:
        if (exact && !value.className().isEmpty())
            unkept("A typed object");
        appendMembers(output, value.members());
        return;
    default:
        json += "null";
    }
}

// The code point that starts at `at`: a surrogate pair's, or a lone surrogate's own unit.
char32_t codePointAt(QStringView text, qsizetype at) {
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[at], text[at + 1]);
    return text[at].unicode();
}

// Names in the order of their code points, as their UTF-8 bytes sort and as records read from JSON have listed their
// members: unlike UTF-16's order, a character beyond U+FFFF comes after U+E000 to U+FFFF.
bool comesBefore(QStringView left, QStringView right) {
    qsizetype at = std::mismatch(left.begin(), left.end(), right.begin(), right.end()).first - left.begin();
    if (at == right.size())
        return false;
    if (at == left.size())
        return true;
    // Where the names part within a surrogate pair, the whole characters decide, so that the order stays one order
    // when a pair meets a lone surrogate.
    if (at > 0 && left[at - 1].isHighSurrogate() && (left[at].isLowSurrogate() || right[at].isLowSurrogate()))
        --at;
    return codePointAt(left, at) < codePointAt(right, at);
}

// Reads values straight from UTF-8 text in one pass, taking only what RFC 8259 allows, and gives the meter a
// checkpoint at each value made.
class Reader {
public:
    Reader(QByteArrayView json, Meter* meter, Spelling spelling)
        : _start(json.begin()), _at(json.begin()), _end(json.end()), _meter(meter), _spelling(spelling) {}

    Value readWhole() {
        Value value = readValue(0);
        skipSpace();
        if (_at != _end)
            fail("more follows the value");
        return value;
    }

private:
    // As deep as earlier versions read, so that whatever they accepted still reads; it also bounds the recursion.
    static constexpr int DEEPEST = 1023;

    // What the reading is about to make at once, which the meter may refuse.
    void comes(qint64 bytes) {
        if (_meter && bytes >= LONG_TEXT)
            _meter->check(bytes);
    }

    static constexpr qint64 LONG_TEXT = 64 << 10;

    // `around` is how many lists and records hold the value.
    Value readValue(int around) {
        skipSpace();
        if (_at == _end)
            fail("a value is missing");
        Value value = readBare(around);
        if (_meter)
            _meter->check();
        return value;
    }

    Value readBare(int around) {
        switch (*_at) {
        case '[':
            return readList(around);
        case '{':
            return readRecord(around);
        case '"':
            return _spelling == Spelling::Exact ? readTextOrDate() : readText();
        case 't':
            readWord("true");
            return true;
        case 'f':
            readWord("false");
            return false;
        case 'n':
            readWord("null");
            return nullptr;
        default:
            return readNumber();
        }
    }

    Value readList(int around) {
        enter(around);
        QList<Value> items;
        if (!accept(']')) {
            do {
                Value item = readValue(around + 1);
                checkGrowth(_meter, items);
                items.append(std::move(item));
            } while (accept(','));
            expect(']');
        }
        const Value list = Value::list();
        list.setItems(std::move(items));
        return list;
    }

    // Of members that share a name, the last one counts. Members most often come in the order of their names, as
    // this code writes them; from the first that does not, the rest are sorted at the end and merged with those before
    // it, so that a record whose members were added to after they were written is not sorted whole. Either way the
    // record takes its members at once, rather than looking for each as it comes.
    Value readRecord(int around) {
        enter(around);
        QList<Value::Member> members;
        std::optional<qsizetype> unorderedFrom;
        if (!accept('}')) {
            do {
                QString key = readName();
                if (!unorderedFrom && !members.isEmpty() && !comesBefore(members.last().key, key))
                    unorderedFrom = members.size();
                Value value = readValue(around + 1);
                checkGrowth(_meter, members);
                members.append({std::move(key), std::move(value)});
            } while (accept(','));
            expect('}');
        }
        if (unorderedFrom)
            inOrder(members, *unorderedFrom);
        return Value::recordOf(std::move(members));
    }

    // A text whose first character is escaped, as a date's is when it is written exactly and no text that could spell a
    // date is, is the date that it spells, if it spells one.
    Value readTextOrDate() {
        const bool marked = std::string_view(_at, _end).starts_with(R"("\u00)");
        QString text = readText();
        if (marked) {
            if (const auto instant = instantOf(text))
                return QDateTime::fromMSecsSinceEpoch(*instant);
        }
        return text;
    }

    QString readName() {
        skipSpace();
        if (_at == _end || *_at != '"')
            fail("a member's name is missing");
        QString name = readText();
        expect(':');
        return name;
    }

    // Members before `from` are in order already. Sorting the members' places, rather than the members, moves far
    // less; of those that share a name, the last to come is kept.
    static void inOrder(QList<Value::Member>& members, qsizetype from) {
        std::vector<int> places(members.size());
        std::iota(places.begin(), places.end(), 0);
        const auto before = [&](int one, int other) { return comesBefore(members[one].key, members[other].key); };
        std::stable_sort(places.begin() + from, places.end(), before);
        std::inplace_merge(places.begin(), places.begin() + from, places.end(), before);
        QList<Value::Member> ordered;
        ordered.reserve(members.size());
        for (const int place : places) {
            if (!ordered.isEmpty() && ordered.last().key == members[place].key)
                ordered.last().value = std::move(members[place].value);
            else
                ordered.append(std::move(members[place]));
        }
        members = std::move(ordered);
    }

    void enter(int around) {
        if (around == DEEPEST)
            fail("lists and records nest too deeply");
        ++_at;
    }

    QString readText() {
        const char* const plain = ++_at;
        while (_at != _end && uchar(*_at) >= 0x20 && uchar(*_at) < 0x80 && *_at != '"' && *_at != '\\')
            ++_at;
        if (_at != _end && *_at == '"') {
            const qsizetype length = _at++ - plain;
            comes(2 * length);
            return QString::fromLatin1(plain, length);
        }
        // The text takes no more units than it has bytes, held twice while it is read: room for all of them is made
        // at once, since growing as it is read would hold the old units and the new for a moment.
        const char* end = _at;
        while (end != _end && *end != '"')
            end += *end == '\\' && end + 1 != _end ? 2 : 1;
        comes(4 * (end - plain));
        _units.reserve(std::size_t(end - plain));
        _units.assign(plain, _at);
        for (;;) {
            if (_at == _end)
                fail("a text is not closed");
            const auto byte = uchar(*_at);
            if (byte == '"')
                break;
            if (byte < 0x20)
                fail("a control character stands in a text");
            if (byte == '\\')
                readEscape();
            else if (byte < 0x80)
                _units += char16_t(*_at++);
            else
                readCharacter();
        }
        ++_at;
        return QString(reinterpret_cast<const QChar*>(_units.data()), qsizetype(_units.size()));
    }

    // A surrogate, paired or not, is kept as the unit it spells, as UTF-16 holds it.
    void readEscape() {
        if (++_at == _end)
            fail("a text is not closed");
        const char letter = *_at++;
        if (letter == '/') {
            _units += u'/';
        } else if (const auto known = ESCAPES.find(letter); known != ESCAPES.npos) {
            _units += char16_t(ESCAPED[known]);
        } else if (letter == 'u') {
            unsigned unit = 0;
            const char* const digits = _at;
            if (_end - digits < 4 || std::from_chars(digits, digits + 4, unit, 16).ptr != digits + 4)
                fail("\\u needs four hexadecimal digits");
            _at += 4;
            _units += char16_t(unit);
        } else {
            --_at;
            fail("an escape is not one of JSON's");
        }
    }

    // One character of UTF-8 in its shortest form: no surrogate, nothing beyond U+10FFFF.
    void readCharacter() {
        constexpr char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
        const auto lead = uchar(*_at);
        const int length = lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        if (lead < 0xc2 || lead > 0xf4 || _end - _at < length)
            fail("a text is not UTF-8");
        char32_t point = lead & (0x7f >> length);
        for (int index = 1; index < length; ++index) {
            const auto byte = uchar(_at[index]);
            if ((byte & 0xc0) != 0x80)
                fail("a text is not UTF-8");
            point = point << 6 | (byte & 0x3f);
        }
        if (point < LEAST[length] || point > 0x10ffff || QChar::isSurrogate(point))
            fail("a text is not UTF-8");
        _at += length;
        if (QChar::requiresSurrogates(point)) {
            _units += QChar::highSurrogate(point);
            _units += QChar::lowSurrogate(point);
        } else {
            _units += char16_t(point);
        }
    }

    // The nearest double, correctly rounded. Zero is positive, as it was when whole numbers were kept as integers,
    // unless read exactly, and a number too large for a double, or too small to be told from zero, is refused, as
    // before.
    Value readNumber() {
        const char* const start = _at;
        if (*_at == '-')
            ++_at;
        const char* const whole = _at;
        if (!skipDigits())
            fail("a value is missing");
        if (*whole == '0' && _at - whole > 1)
            fail("a number starts with 0");
        if (_at != _end && *_at == '.') {
            ++_at;
            if (!skipDigits())
                fail("a number has no digits after its point");
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            if (++_at != _end && (*_at == '+' || *_at == '-'))
                ++_at;
            if (!skipDigits())
                fail("a number has no digits in its exponent");
        }
        double number = 0;
        if (std::from_chars(start, _at, number).ec != std::errc()) {
            _at = start;
            fail("a number is beyond what a double holds");
        }
        return number == 0 && _spelling == Spelling::Loose ? 0.0 : number;
    }

    bool skipDigits() {
        const char* const first = _at;
        while (_at != _end && *_at >= '0' && *_at <= '9')
            ++_at;
        return _at != first;
    }

    void readWord(std::string_view word) {
        if (!std::string_view(_at, _end).starts_with(word))
            fail("a value is missing");
        _at += word.size();
    }

    void skipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t'))
            ++_at;
    }

    bool accept(char punctuation) {
        skipSpace();
        if (_at == _end || *_at != punctuation)
            return false;
        ++_at;
        return true;
    }

    void expect(char punctuation) {
        if (!accept(punctuation))
            fail(QString("'%1' is missing").arg(punctuation));
    }

    [[noreturn]] void fail(const QString& what) const {
        throw Error(QString("Invalid JSON: %1 at byte %2").arg(what).arg(_at - _start));
    }

    const char* const _start;
    const char* _at;
    const char* const _end;
    Meter* const _meter;
    const Spelling _spelling;
    std::u16string _units;  // of the text being read, when it is not plain ASCII
};

}  // namespace

QByteArray toJson(const Value& value, Meter* meter, Spelling spelling) {
    Output output{.json = {}, .meter = meter, .spelling = spelling};
    appendJson(output, value);
    return std::move(output.json);
}

std::optional<QByteArray> toJsonWithin(const Value& value, qsizetype most, Meter* meter, Spelling spelling) {
    Output output{.json = {}, .meter = meter, .spelling = spelling, .most = most};
    try {
        appendJson(output, value);
    } catch (const PastMost&) {
        return std::nullopt;
    }
    if (output.json.size() > most)
        return std::nullopt;
    return std::move(output.json);
}

Value parseJson(const QByteArray& json, Meter* meter, Spelling spelling) {
    return Reader(json, meter, spelling).readWhole();
}

}  // namespace tidewheel::inline runtime
