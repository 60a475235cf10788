#pragma once

// The loose value of platform records, the local store and configuration trees.
//
// Lists and records are shared references: copying a Value shares them, and a change made through one holder is
// seen by all. That is why the methods that change them are const, as they would be on a pointer. They are counted
// and read without locks, on one thread, unless they are frozen.

#include "core/core/Object.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace tidewheel::inline runtime {

class Value {
public:
    enum class Kind { Absent, Null, Boolean, Number, Text, Date, List, Record };

    struct Member;

    Value() = default;
    Value(std::nullptr_t) : _content(nullptr) {}
    Value(std::same_as<bool> auto flag) : _content(flag) {}
    template <class Number>
    Value(Number number) requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>)
        : _content(double(number)) {}
    Value(const char* text) : _content(QString::fromUtf8(text)) {}
    Value(QString text) : _content(std::move(text)) {}
    Value(QDateTime date) : _content(std::move(date)) {}
    // Null when the optional is empty.
    template <class T>
    Value(const std::optional<T>& optional) : Value(optional ? Value(*optional) : Value(nullptr)) {}

    Value(const Value&) = default;
    Value(Value&&) = default;
    // Only for named values, so that `record["key"] = 1`, which would change nothing, does not compile.
    Value& operator=(const Value&) & = default;
    Value& operator=(Value&&) & = default;

    static Value list(std::initializer_list<Value> items = {});
    static Value record();
    static Value record(std::initializer_list<Member> members);
    // A record of members whose keys all differ, in their order, taken as they are rather than each looked for first.
    static Value recordOf(QList<Member> distinct);

    template <class Range>
    static Value listOf(const Range& range) {
        const Value result = list();
        for (const auto& item : range)
            result.append(item);
        return result;
    }

    Kind kind() const;
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNothing() const { return isAbsent() || isNull(); }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isList() const { return kind() == Kind::List; }
    bool isRecord() const { return kind() == Kind::Record; }

    // False for absent, null, false, 0, not-a-number and the empty text.
    bool isTruthy() const;
    // A text counts as the number it spells, null and the empty text as 0, a date as its milliseconds; what spells
    // no number gives not-a-number.
    double toNumber() const;
    // toNumber() cut towards zero and wrapped into 32 bits; 0 when it is not finite.
    int toInt() const;
    // "16" for a whole number, a list's items joined by ",", "null" for null and "undefined" for absent.
    QString toText() const;
    // toText(), except for absent and null.
    QString textOr(const QString& fallback = {}) const { return isNothing() ? fallback : toText(); }
    std::optional<QString> optionalText() const;
    // Invalid unless this is a date.
    QDateTime toDate() const;
    // This value, or `fallback` in place of absent and null.
    Value orElse(const Value& fallback) const { return isNothing() ? fallback : *this; }

    // Named members, which records and also lists carry, in order of insertion. Reading is lenient, so that
    // `answer["execution"]["data"]` is absent whatever is missing; changing a value that has no members throws.
    Value operator[](const QString& key) const;
    bool has(const QString& key) const;
    void set(const QString& key, Value value) const;
    void remove(const QString& key) const;
    QStringList keys() const;
    // A snapshot, safe to walk while the record changes.
    const QList<Member> members() const;

    // The class name of a typed record; empty for a plain one.
    QString className() const;
    void setClassName(const QString& name) const;

    // The items of a list; any other value has none. An index out of range reads as absent.
    int size() const;
    Value at(int index) const;
    // A snapshot, safe to walk while the list changes.
    const QList<Value> items() const;
    void setItems(QList<Value> items) const;
    void append(Value item) const;
    void insert(int index, Value item) const;
    void setAt(int index, Value item) const;
    void removeAt(int index) const;
    // Returns how many items were removed.
    int removeIf(const std::function<bool(const Value&)>& matches) const;

    // A new list or record that shares its items and members with this one, or that shares nothing. Either can change,
    // even when this one is frozen.
    Value shallowCopy() const;
    Value deepCopy() const;

    // Makes this list or record, and every list and record that it holds, unchangeable for good, so that any thread
    // may read, copy and drop it at once: a change throws. Called before another thread can reach it.
    void freeze() const;

    // Equal in kind and content, at any depth, whatever the order of the members.
    bool operator==(const Value& other) const;
    // Equal in kind and value; a list or record is the same only as itself.
    bool isSame(const Value& other) const;
    // Absent equals null, two texts compare as texts, a list or record equals only itself, a date only the same
    // date, and any other pair compares as numbers: "1" equals 1 and true.
    bool looselyEquals(const Value& other) const;
    // Tells one list or record from another; null for any other value.
    const void* identity() const { return node(); }

private:
    class Node;

    explicit Value(Ref<Node> node) : _content(std::move(node)) {}
    Node* node() const;
    Node& container() const;
    QList<Value>& mutableItems() const;

    std::variant<std::monostate, std::nullptr_t, bool, double, QString, QDateTime, Ref<Node>> _content;
};

struct Value::Member {
    QString key;
    Value value;
};

}  // namespace tidewheel::inline runtime
