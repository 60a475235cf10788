#pragma once

// The games, rounds, rewards and apps that the gateway knows: catalogue/answers.json of the application folder, which
// the build makes from the same source as the client's result files.

#include "core/core/Value.h"

#include <QHash>

namespace tidewheel::gateway {

class Catalogue {
public:
    // Throws Error when the file is missing or damaged.
    Catalogue();

    QString applicationKey() const { return _data["application_key"].toText(); }
    // Every value is a copy of the catalogue's own, which another thread may be copying meanwhile. Values share
    // their lists and records without locks, so none of the catalogue's may leave the turn in which it was read.

    // The whole answer of a read-only operation.
    Value answer(const QString& operation) const { return _data["answers"][operation].deepCopy(); }

    // The games of the product line with the given keys; all of them when `keys` is no list.
    Value elements(const Value& keys) const;
    // Absent for an unknown hash.
    Value round(const QString& hash) const { return _rounds.value(hash).deepCopy(); }
    Value reward(const QString& hash) const { return _rewards.value(hash).deepCopy(); }
    bool namesPicture(const QString& path) const { return _json.contains('"' + path.toUtf8() + '"'); }

private:
    QByteArray _json;
    Value _data;
    QHash<QString, Value> _rounds;
    QHash<QString, Value> _rewards;
};

// The records whose `field` is one of the `wanted`; all of them when that is no list.
Value among(const Value& records, const QString& field, const Value& wanted);

}  // namespace tidewheel::gateway
