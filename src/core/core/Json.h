#pragma once

// Values to and from JSON text.

#include "core/core/Value.h"

#include <optional>

namespace tidewheel::inline runtime {

class Meter;

// How a value is written where JSON has no spelling for it. Loosely, as requests and answers are: a date becomes its
// ISO 8601 text, in UTC (an invalid one the empty text), a number that is not finite null, -0 0, absent in a list
// null, and a list's named members and a record's class name are left out. Exactly, as what is kept is: the text reads
// back as the same value, a date marked as one, and what JSON cannot say throws Error. A date is marked by escaping the
// first character of its text, a digit or a sign, which no text is written with: any other reader sees the same ISO
// 8601 text.
enum class Spelling { Loose, Exact };

// Compact UTF-8. Absent members are left out. The meter, if one is given, may stop the writing at each value.
QByteArray toJson(const Value& value, Meter* meter = nullptr, Spelling spelling = Spelling::Loose);

// The same text, or nothing once it passes `most` bytes, where the writing stops: a value whose lists and records are
// referenced again and again can stand for a text far longer than what it was read from.
std::optional<QByteArray> toJsonWithin(const Value& value, qsizetype most, Meter* meter = nullptr,
                                       Spelling spelling = Spelling::Loose);

// Throws Error when the text is not JSON. A record's members come in alphabetical order. Read exactly, a date written
// exactly is a date again; loosely, its text. The meter, if one is given, may stop the reading as the values are made.
Value parseJson(const QByteArray& json, Meter* meter = nullptr, Spelling spelling = Spelling::Loose);

}  // namespace tidewheel::inline runtime
