#pragma once

// Values to and from JSON text.

#include "core/core/Value.h"

#include <optional>

namespace tidewheel::inline runtime {

class Meter;

// Compact UTF-8. Absent members are left out; dates become ISO 8601 texts and numbers that are not finite null. The
// meter, if one is given, may stop the writing at each value.
QByteArray toJson(const Value& value, Meter* meter = nullptr);

// The same text, or nothing once it passes `most` bytes, where the writing stops: a value whose lists and records are
// referenced again and again can stand for a text far longer than what it was read from.
std::optional<QByteArray> toJsonWithin(const Value& value, qsizetype most, Meter* meter = nullptr);

// Throws Error when the text is not JSON. A record's members come in alphabetical order. The meter, if one is given,
// may stop the reading as the values are made.
Value parseJson(const QByteArray& json, Meter* meter = nullptr);

}  // namespace tidewheel::inline runtime
