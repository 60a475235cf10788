#pragma once

// Hides the secrets in what the developer panel shows of the local store: passwords, tokens and the application key,
// wherever they stand. Tokens also end store keys and sit inside session ids.

#include "core/core/Value.h"

namespace tidewheel::moxui {

class SecretMask {
public:
    static constexpr auto MASK = "••••";

    // Learns the secrets from the store's own records; `known` adds those that it may hold only inside keys.
    SecretMask(const Value& store, const QStringList& known);

    QString apply(QString text) const;
    // The value's type, then each field on a line, indented by depth.
    QString dump(const Value& value) const { return dump(value, 1); }

private:
    void collect(const Value& value);
    QString dump(const Value& value, int depth) const;

    QStringList _secrets;
};

}  // namespace tidewheel::moxui
