#pragma once

// Values to and from JSON text.

#include "core/core/Value.h"

namespace tidewheel::inline runtime {

// Compact UTF-8. Absent members are left out; dates become ISO 8601 texts and numbers that are not finite null.
QByteArray toJson(const Value& value);

// Throws Error when the text is not JSON. A record's members come in alphabetical order.
Value parseJson(const QByteArray& json);

}  // namespace tidewheel::inline runtime
