/*
 * Keeps one process-wide table from class name to factory, built on first use, which create()
 * consults on every call.
 */
#include "core/core/ClassRegistry.h"

#include <QHash>

namespace tidewheel::inline runtime {
namespace {

QHash<QString, ClassRegistry::Factory>& factories() {
    static Immortal<QHash<QString, ClassRegistry::Factory>> registered;
    return *registered;
}

}  // namespace

void ClassRegistry::add(const QString& name, Factory factory) {
    factories().insert(name, std::move(factory));
}

bool ClassRegistry::has(const QString& name) {
    return factories().contains(name);
}

Ref<Object> ClassRegistry::create(const QString& name) {
    // A copy, so the factory stays valid if it changes the table while it runs; an unknown name
    // yields an empty one.
    const Factory factory = factories().value(name);
    return factory ? factory() : nullptr;
}

}  // namespace tidewheel::inline runtime
