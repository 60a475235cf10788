#pragma once

// Placeholders in texts.

#include "core/core/Value.h"

namespace tidewheel::inline runtime {

// Fills "{0}", "{1}" and so on, in that order. A placeholder without a value stays.
QString substitute(QString text, const QList<Value>& values);

}  // namespace tidewheel::inline runtime
