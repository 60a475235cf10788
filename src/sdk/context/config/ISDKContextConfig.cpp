/*
 * Builds the typed readings on get(), the one lookup an implementation must supply, and offers a
 * tree search to write get() with.
 */
#include "sdk/context/config/ISDKContextConfig.h"

namespace tidewheel::platform::sdk {

bool ISDKContextConfig::has(const QString& name) const {
    return !get(name).isNothing();
}

QString ISDKContextConfig::getString(const QString& name) const {
    return get(name).textOr();
}

QStringList ISDKContextConfig::getArray(const QString& name) const {
    return has(name) ? getString(name).split(',') : QStringList();
}

bool ISDKContextConfig::getBoolean(const QString& name, bool defaultValue) const {
    // The default counts only for an absent name: a present "yes" gives false even when the
    // default is true.
    if (!has(name))
        return defaultValue;
    const QString text = getString(name);
    return text == "true" || text == "1";
}

// With {services: {gateway: "g"}}, "gateway" is not at the root, so the search enters services and
// returns "g".
Value ISDKContextConfig::find(const Value& tree, const QString& name) {
    if (tree.has(name))
        return tree[name];
    QList<Value> entries = tree.items();
    for (const auto& member : tree.members())
        entries.append(member.value);
    for (const Value& entry : std::as_const(entries)) {
        if (Value found = find(entry, name); !found.isAbsent())
            return found;
    }
    return {};
}

}  // namespace tidewheel::platform::sdk
