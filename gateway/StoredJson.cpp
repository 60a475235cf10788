#include "gateway/StoredJson.h"

#include "core/core/Error.h"
#include "core/core/Json.h"

#include <limits>
#include <unordered_set>

namespace tidewheel::gateway {
namespace {

[[noreturn]] void malformed() {
    throw Error("The stored data is not a JSON object.");
}

qsizetype skipSpace(QByteArrayView json, qsizetype at) {
    while (at < json.size() && (json[at] == ' ' || json[at] == '\n' || json[at] == '\r' || json[at] == '\t'))
        ++at;
    return at;
}

// Where the JSON text that opens at `at` ends, past its closing quote.
qsizetype textEnd(QByteArrayView json, qsizetype at) {
    for (++at; at < json.size(); ++at) {
        if (json[at] == '\\')
            ++at;
        else if (json[at] == '"')
            return at + 1;
    }
    malformed();
}

// Where the JSON value that begins at `at` ends, with the values that it holds added to `values`. Every value but the
// outermost follows a separator or opens a list or record that is not empty.
qsizetype valueEnd(QByteArrayView json, qsizetype at, qint64& values) {
    ++values;
    int depth = 0;
    for (; at < json.size(); ++at) {
        switch (json[at]) {
        case '"':
            at = textEnd(json, at) - 1;
            break;
        case '[':
        case '{': {
            ++depth;
            const qsizetype next = skipSpace(json, at + 1);
            values += next < json.size() && json[next] != ']' && json[next] != '}';
            break;
        }
        case ']':
        case '}':
            if (depth == 0)
                return at;
            --depth;
            break;
        case ',':
            if (depth == 0)
                return at;
            ++values;
            break;
        default:
            break;
        }
        if (depth == 0 && (json[at] == '"' || json[at] == ']' || json[at] == '}'))
            return at + 1;
    }
    // A number or a word ends with the text.
    if (depth > 0)
        malformed();
    return at;
}

// Whether the key, as written in the text, is one of those given as the gateway writes them: texts that need no escape
// stand as they are.
bool isAmong(const std::unordered_set<std::string_view>& keys, QByteArrayView key) {
    if (!key.contains('\\'))
        return keys.contains(std::string_view(key.data(), std::size_t(key.size())));
    const QByteArray written = toJson(parseJson(key.toByteArray()));
    return keys.contains(std::string_view(written.constData(), std::size_t(written.size())));
}

// Past a member or an item that ends at `end`: where the next one begins, or where the object or list closes.
qsizetype nextEntry(QByteArrayView stored, qsizetype end, char closing) {
    const qsizetype at = skipSpace(stored, end);
    if (at < stored.size() && stored[at] == ',')
        return skipSpace(stored, at + 1);
    if (at == stored.size() || stored[at] != closing)
        malformed();
    return at;
}

// Nothing but white space follows the object or list, which closes at `at`.
void expectClosed(QByteArrayView stored, qsizetype at) {
    if (at == stored.size() || skipSpace(stored, at + 1) != stored.size())
        malformed();
}

}  // namespace

qint64 valuesIn(QByteArrayView json) {
    qint64 values = 0;
    valueEnd(json, skipSpace(json, 0), values);
    return values;
}

void forEachMember(QByteArrayView stored, const std::function<bool(const StoredMember&)>& visit) {
    qsizetype at = skipSpace(stored, 0);
    if (at == stored.size() || stored[at] != '{')
        malformed();
    at = skipSpace(stored, at + 1);
    while (at < stored.size() && stored[at] != '}') {
        const qsizetype begin = at;
        if (stored[at] != '"')
            malformed();
        const qsizetype keyEnd = textEnd(stored, at);
        at = skipSpace(stored, keyEnd);
        if (at == stored.size() || stored[at] != ':')
            malformed();
        const qsizetype valueBegin = skipSpace(stored, at + 1);
        StoredMember member{.key = stored.sliced(begin, keyEnd - begin)};
        const qsizetype end = valueEnd(stored, valueBegin, member.values);
        member.value = stored.sliced(valueBegin, end - valueBegin);
        member.whole = stored.sliced(begin, end - begin);
        if (!visit(member))
            return;
        at = nextEntry(stored, end, '}');
    }
    expectClosed(stored, at);
}

std::optional<StoredValue> memberOf(QByteArrayView stored, const QString& key) {
    const QByteArray written = toJson(key);
    const std::unordered_set<std::string_view> keys{std::string_view(written.constData(), std::size_t(written.size()))};
    std::optional<StoredValue> found;
    forEachMember(stored, [&](const StoredMember& member) {
        if (isAmong(keys, member.key))
            found = StoredValue{member.value, member.values};
        return !found;
    });
    return found;
}

void forEachItem(QByteArrayView stored, const std::function<void(const StoredValue&)>& visit) {
    qsizetype at = skipSpace(stored, 0);
    if (at == stored.size() || stored[at] != '[')
        throw Error("The stored data is not a JSON list.");
    at = skipSpace(stored, at + 1);
    while (at < stored.size() && stored[at] != ']') {
        StoredValue item;
        const qsizetype end = valueEnd(stored, at, item.values);
        item.json = stored.sliced(at, end - at);
        visit(item);
        at = nextEntry(stored, end, ']');
    }
    expectClosed(stored, at);
}

std::optional<QList<WrittenMember>> written(const QList<Value::Member>& members, Meter* meter, qsizetype most) {
    QList<WrittenMember> written;
    // The braces, and for each member its key, a colon, its value and a comma before all but the first.
    qsizetype object = 2;
    for (const Value::Member& member : members) {
        WrittenMember& next = written.emplace_back(WrittenMember{.key = toJson(member.key, meter, Spelling::Exact)});
        if (member.value.isAbsent())
            continue;
        object += (object > 2 ? 1 : 0) + next.key.size() + 1;
        next.value = toJsonWithin(member.value, most - object, meter, Spelling::Exact);
        if (!next.value)
            return std::nullopt;
        object += next.value->size();
        valueEnd(*next.value, 0, next.values);
    }
    return written;
}

QList<WrittenMember> written(const QList<Value::Member>& members, Meter* meter) {
    return *written(members, meter, std::numeric_limits<qsizetype>::max());
}

StoredJson withMembers(QByteArrayView stored, const QList<Value::Member>& members, Meter* meter) {
    return withMembers(stored, written(members, meter), meter);
}

StoredJson withMembers(QByteArrayView stored, const QList<WrittenMember>& members, Meter* meter) {
    StoredJson merged{.json = "{", .values = 1};
    const auto count = [&] {
        if (meter)
            meter->check();
    };
    const auto append = [&](QByteArrayView piece) {
        if (merged.json.size() > 1)
            merged.json += ',';
        merged.json += piece;
        count();
    };

    std::unordered_set<std::string_view> changed;
    for (const WrittenMember& member : members)
        changed.insert(std::string_view(member.key.constData(), std::size_t(member.key.size())));

    forEachMember(stored, [&](const StoredMember& member) {
        if (!isAmong(changed, member.key)) {
            append(member.whole);
            merged.values += member.values;
        }
        return true;
    });

    for (const WrittenMember& member : members) {
        if (!member.value)
            continue;
        merged.values += member.values;
        merged.json.reserve(merged.json.size() + member.key.size() + member.value->size() + 2);
        if (merged.json.size() > 1)
            merged.json += ',';
        merged.json += member.key;
        merged.json += ':';
        merged.json += *member.value;
        count();
    }
    merged.json += '}';
    count();
    return merged;
}

}  // namespace tidewheel::gateway
