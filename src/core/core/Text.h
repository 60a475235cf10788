#pragma once

// Placeholders in texts, and texts from UTF-8.

#include "core/core/Value.h"

namespace tidewheel::inline runtime {

// Fills "{0}", "{1}" and so on, in that order. A placeholder without a value stays.
QString substitute(QString text, const QList<Value>& values);

// Every character that the bytes spell, a leading U+FEFF too: QString::fromUtf8 drops that as a byte-order mark, which
// would make two texts one. Bytes that are not UTF-8 become U+FFFD, as there.
QString fromUtf8Whole(QByteArrayView utf8);

}  // namespace tidewheel::inline runtime
