#pragma once

// What the families build their value objects from: a reader of raw records, and the factories over them.

#include "core/core/Value.h"

#include <QHash>

#include <vector>

namespace tidewheel::platform::sdk {

template <class T>
using RefList = std::vector<Ref<T>>;

// The date that a platform date text stands for.
std::optional<QDateTime> readPlatformDate(const Value& text);
// The platform's text for a date; null for none.
Value platformDateText(const std::optional<QDateTime>& date);

// Whether any of the fields differs between two records. A number equals its text, and absent equals null.
bool differIn(const Value& one, const Value& other, const QStringList& fields);

// Reads a record that may have come from a result file, where every leaf is a text and an empty one is an empty list.
// Unlike SDKBaseDefinition, it gives a number's digits as text. Pass a shallow copy to be deaf to later changes.
class RecordView : public virtual Object {
public:
    explicit RecordView(Value record) : _record(std::move(record)) {}

protected:
    const Value& record() const { return _record; }
    void setRecord(Value record) { _record = std::move(record); }
    // Takes a copy of the record. True when there was none before, or one of the watched fields has changed.
    bool replaceRecord(const Value& record, const QStringList& watchedFields);

    // A null QString for a field that is absent or null.
    QString text(const QString& field) const { return _record[field].textOr(); }
    int integer(const QString& field) const { return _record[field].toInt(); }
    std::optional<QDateTime> date(const QString& field) const { return readPlatformDate(_record[field]); }
    // Any non-empty text is true, "0" too.
    bool truth(const QString& field) const { return _record[field].isTruthy(); }
    // Only true, 1 and "1" are true; the text "true" is not.
    bool strictFlag(const QString& field) const;

private:
    Value _record;
};

// What `convert` makes of each item of a list, in order, leaving out null items. Any other value gives nothing.
template <class Convert>
auto mapItems(const Value& list, Convert convert) {
    std::vector<std::invoke_result_t<Convert, const Value&>> converted;
    for (const Value& item : list.items()) {
        if (!item.isNothing())
            converted.push_back(convert(item));
    }
    return converted;
}

// A new object over each record of a list.
template <class Product>
RefList<Product> makeEach(const Value& records) {
    return mapItems(records, [](const Value& record) { return make<Product>(record); });
}

template <class T>
QStringList textForms(const RefList<T>& objects) {
    QStringList texts;
    for (const Ref<T>& object : objects)
        texts.append(object->toString());
    return texts;
}

template <class Product>
class IRecordFactory : public virtual Object {
public:
    virtual Ref<Product> create(const Value& record) = 0;

    RefList<Product> createAll(const Value& records) {
        return mapItems(records, [this](const Value& record) { return create(record); });
    }
};

// Makes a new object for every record.
template <class Product>
class RecordFactory : public IRecordFactory<Product> {
public:
    Ref<Product> create(const Value& record) override { return make<Product>(record); }
};

// A factory that keeps one object for each id, so that everybody who holds one holds the same.
template <class Product>
class IdentityFactory : public IRecordFactory<Product> {
public:
    // Null when no record had that id yet. Records without an id share the empty one.
    Ref<Product> getById(const QString& id) const { return _objects.value(id); }

protected:
    const QHash<QString, Ref<Product>>& objects() const { return _objects; }
    void forgetAll() { _objects.clear(); }

    Ref<Product> keep(const QString& id, Ref<Product> object) {
        _objects.insert(id, object);
        return object;
    }

    // The object kept for the id, untouched, or else a new one over the record.
    Ref<Product> findOrMake(const QString& id, const Value& record) {
        const Ref<Product> known = getById(id);
        return known ? known : keep(id, make<Product>(record));
    }

    // The object kept for the id, after it has taken in the record, or else a new one over the record.
    Ref<Product> updateOrMake(const QString& id, const Value& record) {
        const Ref<Product> known = getById(id);
        if (!known)
            return keep(id, make<Product>(record));
        known->inject(record);
        return known;
    }

private:
    QHash<QString, Ref<Product>> _objects;
};

}  // namespace tidewheel::platform::sdk
