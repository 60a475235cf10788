#pragma once

// Makes objects from the class names that data files give. Classes are added by an ordinary call at start-up, since
// the linker drops a static library's self-registering objects.

#include "core/core/Object.h"

#include <QString>

namespace tidewheel::inline runtime {

namespace ClassRegistry {

using Factory = std::function<Ref<Object>()>;

// A later factory replaces an earlier one of the same name.
void add(const QString& name, Factory factory);
bool has(const QString& name);
// Null for an unknown name.
Ref<Object> create(const QString& name);

template <class T>
void add(const QString& name) {
    add(name, [] { return make<T>(); });
}

}  // namespace ClassRegistry
}  // namespace tidewheel::inline runtime
