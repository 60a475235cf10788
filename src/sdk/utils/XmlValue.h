#pragma once

// The XML form of nested records and lists, as the configuration and the result files use it.

#include "core/core/Value.h"
#include "core/io/Xml.h"

namespace tidewheel::platform::sdk {

// The two differ only over what is irregular.
enum class XmlDialect {
    // A "k" inside a record and text beside child elements are errors.
    Config,
    // A "k" inside a record is named by its "class" attribute, and text beside child elements is skipped.
    Result,
};

// A list when the first child is a "k", else a record by name; absent without children. A name that repeats collects
// its values in a list, a leaf is its text, and an empty element is an empty list.
Value childrenToValue(const XmlElement& parent, XmlDialect dialect);

}  // namespace tidewheel::platform::sdk
