#pragma once

// Texts by locale, bundle and key, from the application's files locale/<locale>/<bundle>.properties.
// These are UTF-8, with one `key = text` a line, "#" before a comment, and "\n" for a line break.

#include "core/core/Value.h"

namespace tidewheel::inline runtime {

namespace TextBundles {

// The locales to look in, the preferred one first. It starts as "en_US" alone.
QStringList localeChain();
void setLocaleChain(const QStringList& locales);
// The first of the chain; empty when the chain is.
QString locale();

// The text with its "{0}", "{1}" and so on filled; none when no locale of the chain has the key.
std::optional<QString> find(const QString& bundle, const QString& key, const QList<Value>& values = {});
// The same, for a key that must exist: a missing one is logged and stands for its text.
QString text(const QString& bundle, const QString& key, const QList<Value>& values = {});

QStringList keys(const QString& locale, const QString& bundle);

}  // namespace TextBundles
}  // namespace tidewheel::inline runtime
