#pragma once

// Values to and from JSON text.

#include "core/core/Value.h"

namespace tidewheel::inline runtime {

class Meter;

// Compact UTF-8. Absent members are left out; dates become ISO 8601 texts and numbers that are not finite null. The
// text is counted on the meter, if one is given, as it grows.
QByteArray toJson(const Value& value, Meter* meter = nullptr);

// Throws Error when the text is not JSON. A record's members come in alphabetical order. With a meter, its check() is
// called as the values are made, so that it can stop the reading by throwing.
Value parseJson(const QByteArray& json, Meter* meter = nullptr);

}  // namespace tidewheel::inline runtime
