// Saved work is found by its uid. Changing or removing what is not there succeeds, or the client would retry for ever.
//
// A state is kept as one JSON text, which a save changes as text, so that what it does not change stays as it was kept,
// even what this version would no longer take. Its size is kept beside it, so that what all of an owner's states would
// read back is known without reading them: a save that would take it past what the budget can answer is refused. In
// turn, states are chosen by their small members and their texts copied; they are read into values once the turn is
// over, where the budget can wait for room.

#include "core/core/Error.h"
#include "core/core/Json.h"
#include "gateway/Operation.h"
#include "gateway/StoredJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

namespace tidewheel::gateway {
namespace {

// A state as stored: its row's id and its record's text.
struct StoredState {
    Value id;
    QByteArray record;
};

// The bytes and values of one stored record.
struct RecordSize {
    qint64 bytes = 0;
    qint64 values = 0;
};

// What states hold together, as readBackCost() counts it: each is read back with its id besides its record.
struct Size {
    qint64 bytes = 0;
    qint64 values = 0;

    void add(qint64 recordBytes, qint64 recordValues) {
        bytes += recordBytes + ID_BYTES;
        values += recordValues + 1;
    }

    void take(qint64 recordBytes, qint64 recordValues) {
        bytes -= recordBytes + ID_BYTES;
        values -= recordValues + 1;
    }

    qint64 cost() const { return readBackCost(bytes, values); }

    // The id's member and its separator: `,"id":` and a number.
    static constexpr qint64 ID_BYTES = 24;
};

constexpr auto SAVE_PAST_BUDGET =
    "The gateway's memory could not read the saved work back with this; it keeps less at this budget.";
constexpr auto READ_PAST_BUDGET = "The saved work is more than the gateway's memory can read back at this budget.";

// A small value of stored JSON, read to be compared with those that a call asks for. A list or a record is never among
// them, since they compare by identity, and an empty one stands for it, however long.
Value comparable(QByteArrayView json, Meter* meter) {
    if (json.startsWith('['))
        return Value::list();
    if (json.startsWith('{'))
        return Value::record();
    return parseJson(json.toByteArray(), meter, Spelling::Exact);
}

// How much of a stored JSON value a choice reads before it knows whether a long text can be among the values wanted. A
// text of n units is spelled in at most 6n bytes and its quotes, each unit escaped; a date in at most 32 units; a word
// that spells a number, such as "Infinity", in at most 16; and a few bytes more cover a cut character.
constexpr qsizetype LONGEST_DATE = 32;
constexpr qsizetype LONGEST_NUMBER_WORD = 16;
constexpr qsizetype SLACK = 16;
constexpr qsizetype LEAST_START = 6 * LONGEST_DATE + 2 + SLACK;
static_assert(MEMBER_START > LEAST_START, "A stored member's start tells whether a long text can be a date");

qsizetype longestSpelling(qsizetype units) {
    return 6 * units + 2 + SLACK;
}

// The start of a stored JSON value that tells whether a long text can be among the values wanted: long enough to
// spell, at most, any text among them.
qsizetype startToCompare(const Value& wanted) {
    qsizetype most = LEAST_START;
    for (const Value& choice : wanted.items()) {
        if (choice.isText())
            most = std::max(most, longestSpelling(choice.toText().size()));
    }
    return most;
}

bool isHighSurrogate(QByteArrayView hexadecimal) {
    bool valid = false;
    const ushort unit = hexadecimal.toByteArray().toUShort(&valid, 16);
    return valid && QChar::isHighSurrogate(unit);
}

// The units that `start`, the start of a JSON text, spells, as far as each is whole; nothing when the text ends within
// it, or its start cannot be read. An escaped unit that may begin a pair is left out with what follows.
std::optional<QString> textBegun(QByteArrayView start) {
    qsizetype whole = 1;
    for (qsizetype at = 1; at < start.size();) {
        const auto byte = uchar(start[at]);
        if (byte == '"')
            return std::nullopt;
        qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (byte == '\\')
            length = at + 1 < start.size() && start[at + 1] == 'u' ? 6 : 2;
        if (at + length > start.size())
            break;
        const bool mayBeginPair = length == 6 && isHighSurrogate(start.sliced(at + 2, 4));
        at += length;
        if (!mayBeginPair)
            whole = at;
    }
    try {
        return parseJson(start.first(whole).toByteArray() + '"').toText();
    } catch (const Error&) {
        return std::nullopt;
    }
}

bool madeOf(QStringView text, QStringView characters) {
    return std::all_of(text.begin(), text.end(), [&](QChar character) { return characters.contains(character); });
}

// Whether a text that begins so can spell a number, as Value::toNumber() reads one: space around a short word, or
// around a sign, digits, a point and an exponent, or hexadecimal digits after "0x", which may be long.
bool maySpellNumber(QStringView start) {
    const auto space = [](QChar character) { return character.isSpace(); };
    const auto from = std::find_if_not(start.begin(), start.end(), space);
    const QStringView spelled(from, std::find_if(from, start.end(), space));
    if (spelled.size() <= LONGEST_NUMBER_WORD)
        return true;
    const QStringView magnitude = spelled.startsWith('+') || spelled.startsWith('-') ? spelled.sliced(1) : spelled;
    return madeOf(spelled, u"0123456789+-.eE") ||
           (magnitude.startsWith(u"0x", Qt::CaseInsensitive) && madeOf(magnitude.sliced(2), u"0123456789abcdefABCDEF"));
}

// Whether a stored JSON value of which only `start` is known, and is not all, can be among the values wanted; false
// only when none of them can equal it, whatever follows. A long text equals no shorter text, no date, and a number or a
// truth only when it spells a number; anything else is read whole.
bool mayBeWanted(QByteArrayView start, const Value& wanted) {
    if (!start.startsWith('"') || start.size() < LEAST_START)
        return true;
    const std::optional<QString> begun = textBegun(start);
    if (!begun)
        return true;
    const QList<Value> choices = wanted.items();
    return std::any_of(choices.begin(), choices.end(), [&](const Value& choice) {
        if (choice.isText())
            return longestSpelling(choice.toText().size()) >= start.size();
        return (choice.isNumber() || choice.isBoolean()) && maySpellNumber(*begun);
    });
}

// The start of a stored JSON value, and whether the value goes on past it.
struct Start {
    QByteArray json;
    bool cut = false;
};

// Whether a stored JSON value is among the values wanted, as isWanted() finds of it read by comparable(), from as much
// of it as tells: `start` first, then as much as any text wanted could spell, and only then all of it, as
// `read(characters)` reads them, all when it is given none. A choice then costs what it compares, not the length of
// stored texts that cannot be among what it asks for.
bool isWantedStored(Start known, const Value& wanted, Meter* meter,
                    const std::function<Start(std::optional<qsizetype>)>& read) {
    if (!wanted.isList())
        return true;
    for (const std::optional<qsizetype> characters :
         {std::optional(startToCompare(wanted) + 1), std::optional<qsizetype>()}) {
        if (!known.cut || known.json.startsWith('[') || known.json.startsWith('{'))
            break;
        if (!mayBeWanted(known.json, wanted))
            return false;
        known = read(characters);
    }
    return isWanted(comparable(known.json, meter), wanted);
}

// The value of a member of a stored object, read as comparable() reads it; absent when the object has none, or is no
// object.
Value memberToCompare(QByteArrayView stored, const QString& key, Meter* meter) {
    const std::optional<StoredValue> member = stored.startsWith('{') ? memberOf(stored, key) : std::nullopt;
    return member ? comparable(member->json, meter) : Value();
}

// Whether the member of a stored object is among the values wanted, as isWanted() finds of memberToCompare().
bool isWantedMember(QByteArrayView stored, const QString& key, const Value& wanted, Meter* meter) {
    if (!wanted.isList())
        return true;
    const std::optional<StoredValue> member = stored.startsWith('{') ? memberOf(stored, key) : std::nullopt;
    if (!member)
        return isWanted(Value(), wanted);
    const auto read = [&](std::optional<qsizetype> bytes) {
        const qsizetype most = std::min(bytes.value_or(member->json.size()), member->json.size());
        return Start{member->json.first(most).toByteArray(), most < member->json.size()};
    };
    return isWantedStored(read(startToCompare(wanted) + 1), wanted, meter, read);
}

// The saved work of whoever holds the call's token: a child, or else an account.
class Shelf {
public:
    explicit Shelf(const Call& call) : _database(call.database), _meter(call.meter) {
        const Value child = _database.first("SELECT * FROM profile WHERE token = ?", {call["access_token"]});
        _profileId = child["id"];
        _accountId = child.isRecord() ? child["account_id"] : call.account()["id"];
    }

    // The owner's states in the order they were first kept, without their records: their ids and sizes.
    Value rows() const {
        return _database.run(
            "SELECT id, record_bytes, record_values FROM state WHERE account_id = ? AND profile_id IS ? "
            "ORDER BY id",
            {_accountId, _profileId});
    }

    // Those of the owner's states whose members "category" and "element_id" are among those wanted, as isWanted()
    // finds, chosen by the members' starts kept beside them; a member is read whole only when its start cannot tell.
    Value rowsWanted(const Value& categories, const Value& games) const {
        const Value rows = _database.run("SELECT id, category_start, element_id_start, record_bytes, record_values "
                                         "FROM state INDEXED BY state_choice "
                                         "WHERE account_id = ? AND profile_id IS ? ORDER BY id",
                                         {_accountId, _profileId});
        rows.removeIf([&](const Value& row) {
            return !isWantedColumn(row, Column::Category, categories) || !isWantedColumn(row, Column::Game, games);
        });
        return rows;
    }

    // The rows' records, copied so that they are read once the turn is over.
    QList<StoredState> records(const Value& rows) const {
        QList<StoredState> states;
        for (const Value& row : rows.items()) {
            if (_meter)
                _meter->check(qint64(row["record_bytes"].toNumber()));
            states.append(record(row["id"]));
        }
        return states;
    }

    StoredState record(const Value& id) const {
        return {id, _database.bytes("SELECT record FROM state WHERE id = ?", {id})};
    }

    std::optional<StoredState> find(const QString& uid) const {
        const Value row = _database.first("SELECT id FROM state WHERE account_id = ? AND profile_id IS ? AND uid = ? "
                                          "ORDER BY id LIMIT 1",
                                          {_accountId, _profileId, uid});
        if (row.isAbsent())
            return std::nullopt;
        return record(row["id"]);
    }

    // Keeps the record as a new state of that uid: its id.
    Value add(const QString& uid, const StoredJson& record) const {
        held().add(record.json.size(), record.values);
        const Value row = _database.first(
            "INSERT INTO state (account_id, profile_id, uid, record, category, element_id, record_bytes, "
            "record_values, category_start, element_id_start) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, member_start(?5), member_start(?6)) RETURNING id",
            {_accountId, _profileId, uid, QString::fromUtf8(record.json), column(record, "category"),
             column(record, "element_id"), qint64(record.json.size()), record.values});
        return row["id"];
    }

    // A row for a new state of that uid, whose record is stored later in the call: its id. What it holds is counted
    // as resized() is told.
    Value reserve(const QString& uid) const {
        held();
        const Value row = _database.first("INSERT INTO state (account_id, profile_id, uid, record, record_bytes, "
                                          "record_values) VALUES (?, ?, ?, '{}', 0, 0) RETURNING id",
                                          {_accountId, _profileId, uid});
        return row["id"];
    }

    // Keeps the record as the state's of that id.
    void replace(const Value& id, const StoredJson& record) const {
        resized(storedSize(id), {record.json.size(), record.values});
        store(id, record);
    }

    // The bytes and values of the state of that id, as stored beside it.
    RecordSize storedSize(const Value& id) const {
        // Read from the index that holds the sizes, rather than through the long record before them.
        const Value sizes = _database.first("SELECT record_bytes, record_values FROM state INDEXED BY state_shelf "
                                            "WHERE account_id = ? AND profile_id IS ? AND id = ?",
                                            {_accountId, _profileId, id});
        return {qint64(sizes["record_bytes"].toNumber()), qint64(sizes["record_values"].toNumber())};
    }

    // Counts a state as grown from one size to another; from none, when it is new.
    void resized(const std::optional<RecordSize>& from, const RecordSize& to) const {
        if (from)
            held().take(from->bytes, from->values);
        held().add(to.bytes, to.values);
    }

    // Writes the record in the row of that id, whose size is counted already.
    void store(const Value& id, const StoredJson& record) const {
        _database.run("UPDATE state SET record = ?1, category = ?2, element_id = ?3, record_bytes = ?4, "
                      "record_values = ?5, category_start = member_start(?2), element_id_start = member_start(?3) "
                      "WHERE id = ?6",
                      {QString::fromUtf8(record.json), column(record, "category"), column(record, "element_id"),
                       qint64(record.json.size()), record.values, id});
    }

    void remove(const Value& id) const { _database.run("DELETE FROM state WHERE id = ?", {id}); }

    static Size sizeOf(const Value& rows) {
        Size size;
        for (const Value& row : rows.items())
            size.add(qint64(row["record_bytes"].toNumber()), qint64(row["record_values"].toNumber()));
        return size;
    }

    // Refuses what the budget could not read back.
    void checkReadable(const Size& size, const char* why) const {
        if (_meter && size.cost() > _meter->most())
            throw Refusal(Refusal::INVALID_REQUEST, why);
    }

    // Refuses the saves made through the shelf, which are undone with the call, when they leave the owner's states
    // larger than they were and more than the budget could read back. One that leaves them no larger is taken past
    // it, so that saved work kept at a larger budget can be made smaller.
    void checkRoom() const {
        if (held().cost() > _before.cost())
            checkReadable(held(), SAVE_PAST_BUDGET);
    }

    Meter* meter() const { return _meter; }

private:
    // What the owner's states hold together as the saves through the shelf leave them: summed at the first, and kept
    // since, so that a call that saves many states sums them once.
    Size& held() const {
        if (!_held) {
            _before = sizeOfAll();
            _held = _before;
        }
        return *_held;
    }

    enum class Column { Category, Game };

    // Whether the row's member of that column, of which the row holds the start, is among those wanted.
    bool isWantedColumn(const Value& row, Column column, const Value& wanted) const {
        const Value stored = row[column == Column::Category ? "category_start" : "element_id_start"];
        if (!stored.isText())
            return isWanted(Value(), wanted);
        // Read from the index that holds the member, rather than through the long record before it; SQLite's texts
        // are shorter than the most characters that a read may ask for.
        const auto read = [&](std::optional<qsizetype> characters) {
            const Value json =
                _database.first(column == Column::Category
                                    ? "SELECT substr(category, 1, ?) AS json FROM state INDEXED BY state_shelf "
                                      "WHERE account_id = ? AND profile_id IS ? AND id = ?"
                                    : "SELECT substr(element_id, 1, ?) AS json FROM state INDEXED BY state_shelf "
                                      "WHERE account_id = ? AND profile_id IS ? AND id = ?",
                                {double(characters.value_or(std::numeric_limits<int>::max())), _accountId, _profileId,
                                 row["id"]})["json"];
            return Start{json.toText().toUtf8(), characters && json.toText().size() >= *characters};
        };
        return isWantedStored({stored.toText().toUtf8(), stored.toText().size() >= MEMBER_START}, wanted, _meter, read);
    }

    static Value column(const StoredJson& record, const char* key) {
        const std::optional<StoredValue> member = memberOf(record.json, key);
        return member ? Value(QString::fromUtf8(member->json)) : Value(nullptr);
    }

    // What the owner's states hold together, as stored.
    Size sizeOfAll() const {
        const Value sums = _database.first("SELECT count(*) AS states, total(record_bytes) AS bytes, "
                                           "total(record_values) AS \"values\" FROM state "
                                           "WHERE account_id = ? AND profile_id IS ?",
                                           {_accountId, _profileId});
        const auto states = qint64(sums["states"].toNumber());
        return {qint64(sums["bytes"].toNumber()) + states * Size::ID_BYTES, qint64(sums["values"].toNumber()) + states};
    }

    Database& _database;
    Meter* _meter;
    Value _accountId;
    Value _profileId;
    mutable Size _before;
    mutable std::optional<Size> _held;
};

Value readState(const StoredState& state, Meter* meter) {
    const Value record = parseJson(state.record, meter, Spelling::Exact);
    if (!state.id.isAbsent())
        record.set("id", state.id);
    return record;
}

// The answer, with the states under `key`, read once the turn is over; each text is let go once read.
Handled answerAfterTurn(const char* key, QList<StoredState> states) {
    return {Value::record(), [key, states = std::move(states)](const Value& data, Meter* meter) mutable {
                const Value read = Value::list();
                for (StoredState& state : states) {
                    read.append(readState(state, meter));
                    state.record = {};
                }
                data.set(key, read);
            }};
}

Handled answerAfterTurn(const char* key, StoredState state) {
    return {Value::record(), [key, state = std::move(state)](const Value& data, Meter* meter) {
                data.set(key, readState(state, meter));
            }};
}

// The definitions of a stored record, found by their uids as among() finds them: the first whose uid is loosely equal
// to the one asked for. They are read once, when the first is asked for, however many are; an index stands for each
// kind of uid that can equal another: exactly within its kind, and as a number between a truth, a number and a text.
class StoredDefinitions {
public:
    StoredDefinitions(QByteArrayView record, Meter* meter) : _record(record), _meter(meter) {}

    // The definitions of a record kept just now and not stored, as they would read back: each with its hash.
    StoredDefinitions(const Value& definitions, Meter* meter) : _meter(meter), _read(true) {
        for (const Value& definition : definitions.items()) {
            const auto place = qsizetype(_hashes.size());
            add(asKept(definition["uid"]), place);
            _hashes.insert(place, definition["hash"]);
        }
    }

    // The hash of the first definition of that uid; absent when none is, or it has none.
    Value hashOf(const Value& uid) {
        if (!_read)
            read();
        const std::optional<qsizetype> place = firstOf(uid);
        if (!place)
            return {};
        auto known = _hashes.find(*place);
        if (known == _hashes.end()) {
            const QByteArrayView definition = _definitions[*place];
            const std::optional<StoredValue> hash =
                definition.startsWith('{') ? memberOf(definition, "hash") : std::nullopt;
            known =
                _hashes.insert(*place, hash ? parseJson(hash->json.toByteArray(), _meter, Spelling::Exact) : Value());
        }
        return *known;
    }

private:
    using Places = std::unordered_map<double, qsizetype>;

    void read() {
        _read = true;
        const std::optional<StoredValue> definitions = memberOf(_record, "definitions");
        if (!definitions || !definitions->json.startsWith('['))
            return;
        forEachItem(definitions->json, [&](const StoredValue& definition) {
            add(memberToCompare(definition.json, "uid", _meter), qsizetype(_definitions.size()));
            _definitions.append(definition.json);
        });
    }

    void add(const Value& uid, qsizetype place) {
        switch (uid.kind()) {
        case Value::Kind::Absent:
        case Value::Kind::Null:
            if (!_nothing)
                _nothing = place;
            return;
        case Value::Kind::Boolean:
        case Value::Kind::Number:
        case Value::Kind::Text:
            if (const std::optional<double> number = numberOf(uid))
                _numbers[std::size_t(uid.kind())].try_emplace(*number, place);
            if (uid.isText() && !_texts.contains(uid.toText()))
                _texts.insert(uid.toText(), place);
            return;
        case Value::Kind::Date:
            _dates.try_emplace(dateKey(uid), place);
            return;
        default:
            // A list or a record equals only itself, and this one was read just now.
            return;
        }
    }

    std::optional<qsizetype> firstOf(const Value& uid) const {
        switch (uid.kind()) {
        case Value::Kind::Absent:
        case Value::Kind::Null:
            return _nothing;
        case Value::Kind::Boolean:
        case Value::Kind::Number:
        case Value::Kind::Text: {
            // A text equals another text exactly, and a truth or a number as a number.
            std::optional<qsizetype> first = uid.isText() ? placeIn(_texts, uid.toText()) : std::nullopt;
            const std::optional<double> number = numberOf(uid);
            for (const Value::Kind kind : {Value::Kind::Boolean, Value::Kind::Number, Value::Kind::Text}) {
                if (!number || (kind == Value::Kind::Text && uid.isText()))
                    continue;
                const std::optional<qsizetype> place = placeIn(_numbers[std::size_t(kind)], *number);
                if (place && (!first || *place < *first))
                    first = place;
            }
            return first;
        }
        case Value::Kind::Date:
            return placeIn(_dates, dateKey(uid));
        default:
            return std::nullopt;
        }
    }

    // A uid as comparable() reads it back once kept. A text reads back as itself, and a list or a record as an empty
    // one.
    Value asKept(const Value& uid) const {
        switch (uid.kind()) {
        case Value::Kind::Absent:
        case Value::Kind::Text:
            return uid;
        case Value::Kind::List:
            return Value::list();
        case Value::Kind::Record:
            return Value::record();
        default:
            return parseJson(toJson(uid, _meter, Spelling::Exact), _meter, Spelling::Exact);
        }
    }

    // The number that the value compares as, with zero of either sign as one; none when it equals no number.
    static std::optional<double> numberOf(const Value& value) {
        const double number = value.toNumber();
        if (std::isnan(number))
            return std::nullopt;
        return number == 0 ? 0.0 : number;
    }

    // Dates are equal when they are the same instant, and every date that is no instant equals the others.
    static std::optional<qint64> dateKey(const Value& date) {
        return date.toDate().isValid() ? std::optional(date.toDate().toMSecsSinceEpoch()) : std::nullopt;
    }

    template <class Map, class Key>
    static std::optional<qsizetype> placeIn(const Map& places, const Key& key) {
        const auto found = places.find(key);
        if (found == places.end())
            return std::nullopt;
        if constexpr (requires { found->second; })
            return found->second;
        else
            return found.value();
    }

    QByteArrayView _record;
    Meter* _meter;
    bool _read = false;
    QList<QByteArrayView> _definitions;
    std::optional<qsizetype> _nothing;
    // By the kind of the uid: truths, numbers and texts, as numbers.
    std::array<Places, std::size_t(Value::Kind::Record) + 1> _numbers;
    QHash<QString, qsizetype> _texts;
    std::map<std::optional<qint64>, qsizetype> _dates;
    QHash<qsizetype, Value> _hashes;
};

// The members of a state that each save of it changes: its definitions that are records, each given the hash of the
// first of its uid among those kept before, or else a new one, and what the state is of.
QList<Value::Member> changedMembers(const Call& sent, StoredDefinitions& before) {
    const Value definitions = Value::list();
    for (const Value& definition : sent["definitions"].items()) {
        if (!definition.isRecord())
            continue;
        definition.set("hash", before.hashOf(definition["uid"]).orElse(randomToken()));
        definitions.append(definition);
    }
    return {{"definitions", definitions},
            {"category", sent["category"]},
            {"element_id", sent["element_id"]},
            {"updated_at", now()}};
}

// The state saved as the call sends it. A save whose answer is the state asks for room for it before it changes
// anything.
StoredState keep(const Shelf& shelf, const Call& sent, const Call* answering = nullptr) {
    const QString uid = sent.text("uid");
    const std::optional<StoredState> found = shelf.find(uid);
    const QByteArray before = found ? found->record : "{}";
    QList<Value::Member> members;
    if (!found)
        members = {{"uid", uid}, {"hash", randomToken()}, {"created_at", sent.date("created_at").orElse(now())}};
    StoredDefinitions stored(before, shelf.meter());
    members += changedMembers(sent, stored);
    const StoredJson record = withMembers(before, writtenExactly(members, shelf.meter()), shelf.meter());
    if (answering)
        answering->keepRoomForAnswer(record.json.size() + Size::ID_BYTES, record.values + 1);
    const Value id = found ? found->id : shelf.add(uid, record);
    if (found)
        shelf.replace(id, record);
    shelf.checkRoom();
    return {id, record.json};
}

// How long values are once written exactly, and how many values they hold, found as written() would write them,
// refusing what it refuses, without writing them: a long text is measured once however many states refer to it.
class Measure {
public:
    explicit Measure(Meter* meter) : _meter(meter) {}

    // A member as withMembers() would put it in place: its key's length, and its value's unless it is left out.
    struct Member {
        qsizetype key;
        std::optional<RecordSize> value;
    };

    // The members as written() writes them.
    QList<Member> members(const QList<Value::Member>& members) {
        try {
            QList<Member> measured;
            for (const Value::Member& member : members) {
                measured.append(Member{textLength(member.key), std::nullopt});
                if (!member.value.isAbsent())
                    measured.last().value = of(member.value);
            }
            return measured;
        } catch (const Refusal&) {
            throw;
        } catch (const Error& unkept) {
            throw Refusal(Refusal::INVALID_REQUEST, unkept.message());
        }
    }

private:
    RecordSize of(const Value& value) {
        if (_meter)
            _meter->check();
        switch (value.kind()) {
        case Value::Kind::Text:
            return {textLength(value.toText()), 1};
        case Value::Kind::List:
            return listOf(value);
        case Value::Kind::Record:
            return recordOf(value);
        default:
            return {written(value).size(), 1};
        }
    }

    RecordSize listOf(const Value& list) {
        if (!list.members().isEmpty())
            written(list);
        const QList<Value> items = list.items();
        RecordSize size{2 + std::max<qint64>(items.size() - 1, 0), 1};
        for (const Value& item : items) {
            if (item.isAbsent())
                written(Value::list({item}));
            add(size, of(item));
        }
        return size;
    }

    RecordSize recordOf(const Value& record) {
        if (!record.className().isEmpty())
            written(record);
        QList<Value::Member> members = record.members();
        members.removeIf([](const Value::Member& member) { return member.value.isAbsent(); });
        std::sort(members.begin(), members.end(),
                  [](const Value::Member& one, const Value::Member& other) { return one.key < other.key; });
        RecordSize size{2 + std::max<qint64>(members.size() - 1, 0), 1};
        for (const Value::Member& member : members) {
            size.bytes += textLength(member.key) + 1;
            add(size, of(member.value));
        }
        return size;
    }

    static void add(RecordSize& size, const RecordSize& more) {
        size.bytes += more.bytes;
        size.values += more.values;
    }

    QByteArray written(const Value& value) const { return toJson(value, _meter, Spelling::Exact); }

    // A text that states share is one text in memory, which this holds while it is known.
    qint64 textLength(const QString& text) {
        if (text.size() < LONG_TEXT)
            return written(text).size();
        const auto known = _texts.find({text.constData(), text.size()});
        if (known != _texts.end())
            return known->second;
        const qint64 length = written(text).size();
        _texts.insert({text.constData(), text.size()}, {text, length});
        return length;
    }

    static constexpr qsizetype LONG_TEXT = 4096;

    Meter* _meter;
    // By where a text is held and its length: the text, held so that no other comes there, and its length written.
    QHash<std::pair<const QChar*, qsizetype>, std::pair<QString, qint64>> _texts;
};

// The states of a uid that one synchronisation sends more than once, kept as keep() keeps each in turn: but only the
// last is written out whole and stored. Those before it are measured, for the bound, and their definitions carried to
// the next as they would read back, so that the call's work grows with what it stores rather than with how often it
// names the uid.
class RepeatedState {
public:
    void keep(const Shelf& shelf, const Call& sent, bool last, Measure& measure) {
        const QString uid = sent.text("uid");
        std::optional<StoredState> found;
        if (!_id)
            found = shelf.find(uid);
        if (!_id && !found)
            _unchanged =
                withMembers("{}",
                            writtenExactly(QList<Value::Member>{{"uid", uid},
                                                                {"hash", randomToken()},
                                                                {"created_at", sent.date("created_at").orElse(now())}},
                                           shelf.meter()),
                            shelf.meter());
        const QByteArray stored = found ? found->record : "{}";
        StoredDefinitions before = _before ? std::move(*_before) : StoredDefinitions(stored, shelf.meter());
        const QList<Value::Member> changed = changedMembers(sent, before);
        std::optional<QList<WrittenMember>> written;
        std::optional<QList<Measure::Member>> measured;
        if (last)
            written = writtenExactly(changed, shelf.meter());
        else
            measured = measure.members(changed);
        if (found)
            _unchanged = withMembers(found->record, unchanging(changed, shelf.meter()), shelf.meter());
        if (!_id)
            begin(shelf, uid, found);
        const std::optional<RecordSize> from = _size;
        if (last) {
            const StoredJson record = withMembers(_unchanged.json, *written, shelf.meter());
            _size = RecordSize{record.json.size(), record.values};
            shelf.resized(from, *_size);
            shelf.store(*_id, record);
        } else {
            _size = sizeWith(*measured);
            shelf.resized(from, *_size);
            // The first of the changed members holds the definitions.
            _before.emplace(changed.first().value, shelf.meter());
        }
        shelf.checkRoom();
    }

private:
    void begin(const Shelf& shelf, const QString& uid, const std::optional<StoredState>& found) {
        _id = found ? found->id : shelf.reserve(uid);
        if (found)
            _size = shelf.storedSize(*_id);
        forEachMember(_unchanged.json, [this](const StoredMember&) {
            ++_unchangedMembers;
            return true;
        });
    }

    // The changed members' keys, each to be left out.
    static QList<WrittenMember> unchanging(const QList<Value::Member>& changed, Meter* meter) {
        QList<WrittenMember> keys;
        for (const Value::Member& member : changed)
            keys.append({.key = toJson(member.key, meter, Spelling::Exact)});
        return keys;
    }

    // What withMembers() would make of the members unchanged and those written: its braces and the unchanged
    // members between them, and for each written member with a value a comma unless it comes first, its key, a colon
    // and its value.
    RecordSize sizeWith(const QList<Measure::Member>& changed) const {
        RecordSize size{_unchanged.json.size(), _unchanged.values};
        qsizetype members = _unchangedMembers;
        for (const Measure::Member& member : changed) {
            if (!member.value)
                continue;
            size.bytes += (members > 0 ? 1 : 0) + member.key + 1 + member.value->bytes;
            size.values += member.value->values;
            ++members;
        }
        return size;
    }

    std::optional<Value> _id;
    // The record's members that the states leave as they were: the stored ones, or those given to a new state.
    StoredJson _unchanged;
    qsizetype _unchangedMembers = 0;
    // The size of the state as kept so far, as counted; none before a new one is.
    std::optional<RecordSize> _size;
    // The definitions of the state kept before.
    std::optional<StoredDefinitions> _before;
};

Handled saveState(const Call& call) {
    return answerAfterTurn("state", keep(Shelf(call), call, &call));
}

// The rows are chosen by their small members, and only the records of those chosen are read.
Handled listStates(const Call& call) {
    const Shelf shelf(call);
    const Value games = call["element_id"].isNothing() ? Value() : Value::list({call["element_id"]});
    const Value rows = shelf.rowsWanted(call["categories"], games);
    shelf.checkReadable(Shelf::sizeOf(rows), READ_PAST_BUDGET);
    return answerAfterTurn("states", shelf.records(rows));
}

Handled syncStates(const Call& call) {
    const Shelf shelf(call);
    const qint64 changedBefore = call.database.rowsChanged();
    std::vector<Call> sent;
    for (const Value& state : call["states"].items())
        sent.push_back(
            {.database = call.database, .catalogue = call.catalogue, .parameters = state, .meter = call.meter});
    // By the uid as the database compares it. One that is refused is refused in its place.
    QList<std::optional<QByteArray>> uids;
    QHash<QByteArray, std::size_t> lastOf;
    QHash<QByteArray, qsizetype> times;
    for (std::size_t place = 0; place < sent.size(); ++place) {
        try {
            uids.append(sent[place].text("uid").toUtf8());
            lastOf[*uids.last()] = place;
            ++times[*uids.last()];
        } catch (const Refusal&) {
            uids.append(std::nullopt);
        }
    }
    QHash<QByteArray, RepeatedState> repeated;
    Measure measure(call.meter);
    for (std::size_t place = 0; place < sent.size(); ++place) {
        const std::optional<QByteArray>& uid = uids[place];
        if (uid && times[*uid] > 1)
            repeated[*uid].keep(shelf, sent[place], lastOf[*uid] == place, measure);
        else
            keep(shelf, sent[place]);
    }
    const Value rows = shelf.rows();
    const Size all = Shelf::sizeOf(rows);
    shelf.checkReadable(all, READ_PAST_BUDGET);
    // What it answers is known only once every state is saved; should there be no room for it, the saves are undone,
    // and performed again once there is. A synchronisation that changed nothing is answered as a read is, within the
    // budget.
    if (call.database.rowsChanged() != changedBefore)
        call.keepRoomForAnswer(all.bytes, all.values);
    return answerAfterTurn("states", shelf.records(rows));
}

// A state that the budget could not read back is still removed, and answered as what the call named, as one not found
// is, so that the saved work can be made smaller at a smaller budget.
Handled removeState(const Call& call) {
    const Shelf shelf(call);
    const std::optional<StoredState> state = shelf.find(call.text("uid"));
    const Value named = Value::record({{"state", Value::record({{"uid", call["uid"]}, {"hash", call["hash"]}})}});
    if (!state)
        return named;
    Size size;
    size.add(state->record.size(), valuesIn(state->record));
    const bool readable = !call.meter || readBackCost(size.bytes, size.values) <= call.meter->most();
    if (readable)
        call.keepRoomForAnswer(size.bytes, size.values);
    shelf.remove(state->id);
    if (!readable)
        return named;
    return answerAfterTurn("state", *state);
}

// The record with each definition of the uid changed as text, and the last of them; nothing when it has none. What
// else the record holds stays as it was kept.
struct ChangedDefinition {
    StoredJson record;
    StoredJson definition;
};

std::optional<ChangedDefinition> withDefinition(QByteArrayView record, const Call& call,
                                                std::optional<QList<WrittenMember>>& changes) {
    const std::optional<StoredValue> definitions = memberOf(record, "definitions");
    if (!definitions || !definitions->json.startsWith('['))
        return std::nullopt;
    StoredJson list{.json = "[", .values = 1};
    std::optional<StoredJson> changed;
    forEachItem(definitions->json, [&](const StoredValue& definition) {
        if (list.json.size() > 1)
            list.json += ',';
        if (!definition.json.startsWith('{') ||
            !isWantedMember(definition.json, "uid", Value::list({call["uid"]}), call.meter)) {
            list.json += definition.json;
            list.values += definition.values;
            return;
        }
        if (!changes) {
            changes = writtenExactly(QList<Value::Member>{{"type", call["type"]},
                                                          {"data", call["data"]},
                                                          {"class_name", call["class_name"]}},
                                     call.meter);
        }
        const StoredJson written = withMembers(definition.json, *changes, call.meter);
        list.json += written.json;
        list.values += written.values;
        changed = written;
    });
    if (!changed)
        return std::nullopt;
    list.json += ']';
    QList<WrittenMember> members = writtenExactly(QList<Value::Member>{{"updated_at", now()}}, call.meter);
    members.append({.key = "\"definitions\"", .value = list.json, .values = list.values});
    return ChangedDefinition{withMembers(record, members, call.meter), *changed};
}

Handled saveDefinition(const Call& call) {
    const Shelf shelf(call);
    const QString uid = call.text("uid");
    std::optional<QList<WrittenMember>> changes;
    std::optional<QByteArray> saved;
    for (const Value& row : shelf.rows().items()) {
        const StoredState state = shelf.record(row["id"]);
        if (auto changed = withDefinition(state.record, call, changes)) {
            call.keepRoomForAnswer(changed->definition.json.size(), changed->definition.values);
            shelf.replace(state.id, changed->record);
            saved = std::move(changed->definition.json);
        }
    }
    shelf.checkRoom();
    if (!saved)
        return Value::record(
            {{"state_definition", Value::record({{"uid", uid}, {"hash", call["hash"]}, {"data", call["data"]}})}});
    return answerAfterTurn("state_definition", StoredState{{}, *saved});
}

// This product line sells no goods.

Value listCatalog(const Call& call) {
    call.checkApplicationKey();
    return Value::record({{"catalog", Value::list()}});
}

Value listInventory(const Call& call) {
    call.profile();
    return Value::record({{"inventory", Value::list()}});
}

}  // namespace

Operations contentOperations() {
    return {
        {"catalog.getDefinition", listCatalog},
        {"inventory.get", listInventory},
        {"ugc.get", listStates},
        {"ugc.removeState", removeState},
        {"ugc.saveState", saveState},
        {"ugc.saveStateDefinition", saveDefinition},
        {"ugc.sync", syncStates},
    };
}

}  // namespace tidewheel::gateway
