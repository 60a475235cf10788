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
    // Every value is the catalogue's own, frozen, which the calls of every thread share: it may go into an answer
    // that is written out of turn, and a change throws. A call that would change one changes a copy.

    // The whole answer of a read-only operation.
    Value answer(const QString& operation) const { return _data["answers"][operation]; }

    // The games of the product line with the given keys; all of them when `keys` is no list.
    Value elements(const Value& keys) const;
    // Absent for an unknown hash.
    Value round(const QString& hash) const { return _rounds.value(hash); }
    Value reward(const QString& hash) const { return _rewards.value(hash); }
    bool namesPicture(const QString& path) const { return _json.contains('"' + path.toUtf8() + '"'); }

private:
    QByteArray _json;
    Value _data;
    QHash<QString, Value> _rounds;
    QHash<QString, Value> _rewards;
};

// The records whose `field` is one of the `wanted`; all of them when that is no list.
Value among(const Value& records, const QString& field, const Value& wanted);
// Whether the value is one of the `wanted`, as among() chooses; always when that is no list.
bool isWanted(const Value& value, const Value& wanted);

}  // namespace tidewheel::gateway
