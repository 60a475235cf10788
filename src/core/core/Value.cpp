/*
 * Stores plain values inside the Value itself and puts lists and records in a counted Node that
 * copies share. Readers go through node() and give an empty result when there is none, while
 * changes pass container() or mutableItems(), which throw on the wrong kind or a frozen node. A
 * list becomes a number by way of its text. Members keep their order in a QList, and a large node
 * adds a hash of positions once searches repeat.
 */
#include "core/core/Value.h"

#include "core/core/Error.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace tidewheel::inline runtime {

class Value::Node : public Object {
public:
    explicit Node(Kind kind) : kind(kind) {}

    const QList<Member>& members() const { return _members; }

    qsizetype indexOf(const QString& key) const {
        // With 30 members, four searches bring _searched to 120, which is not above 4 * 30; the
        // fifth brings 150 and switches to the index. Up to 24 members nothing is counted.
        if (!_indexed && _members.size() > SEARCHED_IN_ORDER)
            _indexed = (_searched += _members.size()) > INDEXED_AFTER * _members.size();
        if (_indexed) {
            completeIndex();
            return _indexes.value(key, -1);
        }
        const auto found =
            std::find_if(_members.begin(), _members.end(), [&](const Member& member) { return member.key == key; });
        return found == _members.end() ? -1 : found - _members.begin();
    }

    void set(const QString& key, Value value) {
        if (const qsizetype index = indexOf(key); index >= 0)
            _members[index].value = std::move(value);
        else
            _members.append({key, std::move(value)});
    }

    // The keys must differ, because completeIndex() reads the size of the hash as the number of
    // members already covered, and a duplicate would leave it short.
    void adopt(QList<Member> distinct) {
        _members = std::move(distinct);
        forgetIndex();
    }

    void remove(const QString& key) {
        if (const qsizetype index = indexOf(key); index >= 0) {
            _members.removeAt(index);
            forgetIndex();
        }
    }

    // Nothing changes a frozen node, not even its index, which is completed first.
    void freeze() {
        // Marked before the children are visited, so a record that holds itself is not walked for
        // ever.
        if (std::exchange(frozen, true))
            return;
        if (_members.size() > SEARCHED_IN_ORDER) {
            _indexed = true;
            completeIndex();
        }
        for (const Value& item : std::as_const(items))
            item.freeze();
        for (const Member& member : std::as_const(_members))
            member.value.freeze();
        shareBetweenThreads();
    }

    const Kind kind;
    bool frozen = false;
    QString className;
    QList<Value> items;

private:
    static constexpr qsizetype SEARCHED_IN_ORDER = 24;
    // A large record is searched in order until its searches have gone through it this many times, and then by an
    // index of its names: one read whole and looked into once or twice, as an answer's record is before it is written,
    // is not indexed for nothing, while one looked into again and again soon is.
    static constexpr qsizetype INDEXED_AFTER = 4;

    // With the members added since it was last used, before each use.
    void completeIndex() const {
        for (qsizetype index = _indexes.size(); index < _members.size(); ++index)
            _indexes.insert(_members[index].key, index);
    }

    void forgetIndex() {
        _indexes.clear();
        _indexed = false;
        _searched = 0;
    }

    QList<Member> _members;
    mutable QHash<QString, qsizetype> _indexes;  // of the first members, once _indexed
    mutable bool _indexed = false;
    mutable qsizetype _searched = 0;  // members gone through in order while there was no index
};

namespace {

double numberSpelledBy(const QString& spelling) {
    const QString text = spelling.trimmed();
    if (text.isEmpty())
        return 0;
    if (text == "Infinity" || text == "-Infinity")
        return text.startsWith('-') ? -INFINITY : INFINITY;
    bool valid = false;
    const double number =
        text.startsWith("0x", Qt::CaseInsensitive) ? double(text.toULongLong(&valid, 16)) : text.toDouble(&valid);
    return valid && std::isfinite(number) ? number : NAN;
}

QString numberText(double number) {
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-Infinity" : "Infinity";
    if (number == 0)
        return "0";
    // Writes the shortest digits that read back as the same number: 1500000 stays "1500000", while
    // 1e21 and beyond, or anything below 1e-6, takes an exponent.
    const bool plain = std::abs(number) >= 1e-6 && std::abs(number) < 1e21;
    return QString::number(number, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
}

// The copy starts from a new node, which is not frozen, and carries named members and the class
// name for lists as well as records. Plain values hold no node and are returned as they are.
Value copyWith(const Value& original, Value (*copyChild)(const Value&)) {
    if (!original.identity())
        return original;
    const Value copy = original.isList() ? Value::list() : Value::record();
    copy.setClassName(original.className());
    for (const Value& item : original.items())
        copy.append(copyChild(item));
    for (const auto& [key, value] : original.members())
        copy.set(key, copyChild(value));
    return copy;
}

}  // namespace

Value Value::list(std::initializer_list<Value> items) {
    const Value result(make<Node>(Kind::List));
    result.setItems(items);
    return result;
}

Value Value::record() {
    return Value(make<Node>(Kind::Record));
}

Value Value::record(std::initializer_list<Member> members) {
    const Value result = record();
    for (const auto& [key, value] : members)
        result.set(key, value);
    return result;
}

Value Value::recordOf(QList<Member> distinct) {
    const Value result = record();
    result.node()->adopt(std::move(distinct));
    return result;
}

Value::Kind Value::kind() const {
    // The alternatives of _content stand in the order of Kind up to Date, so the index is the
    // kind; a node tells its own, since lists and records share one alternative.
    return node() ? node()->kind : Kind(_content.index());
}

bool Value::isTruthy() const {
    // Only the length counts for text, so "0" and "false" are truthy; so are dates and empty
    // lists.
    if (isText())
        return !std::get<QString>(_content).isEmpty();
    if (isBoolean() || isNumber())
        return toNumber() != 0 && !std::isnan(toNumber());
    return !isNothing();
}

double Value::toNumber() const {
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Boolean:
        return std::get<bool>(_content);
    case Kind::Number:
        return std::get<double>(_content);
    case Kind::Text:
    case Kind::List:
        // A list of one 5 reads as "5" and gives 5, an empty list gives 0, and a list of 1 and 2
        // reads as "1,2", which is no number.
        return numberSpelledBy(toText());
    case Kind::Date:
        return toDate().isValid() ? double(toDate().toMSecsSinceEpoch()) : NAN;
    default:
        return NAN;
    }
}

int Value::toInt() const {
    const double number = toNumber();
    // fmod() brings the number into the range of qint64 and keeps its sign, then int() takes the
    // low 32 bits: 4294967295 becomes -1, and so does -1.5.
    return std::isfinite(number) ? int(qint64(std::fmod(number, 4294967296.0))) : 0;
}

QString Value::toText() const {
    switch (kind()) {
    case Kind::Absent:
        return "undefined";
    case Kind::Null:
        return "null";
    case Kind::Boolean:
        return std::get<bool>(_content) ? "true" : "false";
    case Kind::Number:
        return numberText(toNumber());
    case Kind::Text:
        return std::get<QString>(_content);
    case Kind::Date:
        return toDate().isValid() ? toDate().toString(Qt::ISODate) : "Invalid Date";
    case Kind::List: {
        QStringList texts;
        // Absent and null items leave an empty place: 1, null, 2 gives "1,,2".
        for (const Value& item : items())
            texts.append(item.textOr());
        return texts.join(',');
    }
    default:
        return "[object Object]";
    }
}

std::optional<QString> Value::optionalText() const {
    return isNothing() ? std::nullopt : std::optional(toText());
}

QDateTime Value::toDate() const {
    return isDate() ? std::get<QDateTime>(_content) : QDateTime();
}

Value Value::operator[](const QString& key) const {
    const qsizetype index = node() ? node()->indexOf(key) : -1;
    return index < 0 ? Value() : node()->members()[index].value;
}

bool Value::has(const QString& key) const {
    return node() && node()->indexOf(key) >= 0;
}

void Value::set(const QString& key, Value value) const {
    container().set(key, std::move(value));
}

// Leaves a value without members alone, where set() throws, but a frozen one throws even when it
// lacks the key.
void Value::remove(const QString& key) const {
    if (node())
        container().remove(key);
}

QStringList Value::keys() const {
    QStringList result;
    for (const Member& member : members())
        result.append(member.key);
    return result;
}

const QList<Value::Member> Value::members() const {
    return node() ? node()->members() : QList<Member>();
}

QString Value::className() const {
    return node() ? node()->className : QString();
}

void Value::setClassName(const QString& name) const {
    container().className = name;
}

int Value::size() const {
    return node() ? int(node()->items.size()) : 0;
}

Value Value::at(int index) const {
    return node() ? node()->items.value(index) : Value();
}

const QList<Value> Value::items() const {
    return node() ? node()->items : QList<Value>();
}

void Value::setItems(QList<Value> items) const {
    mutableItems() = std::move(items);
}

void Value::append(Value item) const {
    mutableItems().append(std::move(item));
}

void Value::insert(int index, Value item) const {
    mutableItems().insert(std::clamp(index, 0, size()), std::move(item));
}

void Value::setAt(int index, Value item) const {
    // Values that are not lists have size 0, so they end here too. An index out of range throws,
    // unlike in insert(), which clamps it, and removeAt(), which ignores it.
    if (index < 0 || index >= size())
        throw Error(QString("The list has no item %1").arg(index));
    mutableItems()[index] = std::move(item);
}

void Value::removeAt(int index) const {
    if (index >= 0 && index < size())
        mutableItems().removeAt(index);
}

int Value::removeIf(const std::function<bool(const Value&)>& matches) const {
    // The predicate runs while the list is being filtered, so it must not change this list. A
    // frozen list throws even if nothing would match.
    return isList() ? int(mutableItems().removeIf(matches)) : 0;
}

Value Value::shallowCopy() const {
    return copyWith(*this, [](const Value& child) { return child; });
}

Value Value::deepCopy() const {
    return copyWith(*this, [](const Value& child) { return child.deepCopy(); });
}

void Value::freeze() const {
    if (node())
        node()->freeze();
}

bool Value::operator==(const Value& other) const {
    if (isSame(other))
        return true;
    if (!node() || kind() != other.kind() || className() != other.className() || items() != other.items())
        return false;
    const QList<Member> own = members();
    // Keys are distinct, so with equal sizes one direction is enough. has() tells a missing key
    // from a member whose value is absent, since operator[] reads both as absent.
    return own.size() == other.members().size() && std::all_of(own.begin(), own.end(), [&](const Member& member) {
               return other.has(member.key) && other[member.key] == member.value;
           });
}

bool Value::isSame(const Value& other) const {
    return _content == other._content;
}

bool Value::looselyEquals(const Value& other) const {
    if (isNothing() || other.isNothing())
        return isNothing() && other.isNothing();
    const auto comparesAsNumber = [](const Value& value) { return !value.node() && !value.isDate(); };
    // The empty text equals false, both being 0, but "abc" does not equal 0, as not-a-number
    // equals nothing. A list never equals the number that toNumber() would make of it.
    if (kind() == other.kind() || !comparesAsNumber(*this) || !comparesAsNumber(other))
        return isSame(other);
    return toNumber() == other.toNumber();
}

Value::Node* Value::node() const {
    const auto* held = std::get_if<Ref<Node>>(&_content);
    return held ? held->get() : nullptr;
}

Value::Node& Value::container() const {
    Node* const held = node();
    if (!held)
        throw Error("Only a record or a list has members");
    // Checked here for members, items and class name alike, so a new method that changes a node
    // must come through container().
    if (held->frozen)
        throw Error("A frozen list or record cannot change");
    return *held;
}

QList<Value>& Value::mutableItems() const {
    if (!isList())
        throw Error("Only a list has items");
    return container().items;
}

}  // namespace tidewheel::inline runtime
