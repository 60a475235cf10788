#pragma once

// The plain pages that the parents' area links to.

#include <QString>

#include <optional>

namespace tidewheel::gateway {

// The HTML of the page at a path, in French for the language "fr" and otherwise in English; none for any other path.
std::optional<QString> page(const QString& path, const QString& language);

}  // namespace tidewheel::gateway
