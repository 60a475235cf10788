#pragma once

// The way to a device's native code: calls by name one way, status events the other. A desktop has no extensions.

#include "core/core/EventDispatcher.h"
#include "core/core/Value.h"
#include "core/core/World.h"

namespace tidewheel::inline runtime {

class StatusEvent : public EventKind<StatusEvent> {
public:
    static constexpr auto STATUS = "status";

    StatusEvent(QString code, QString level) : EventKind(STATUS), _code(std::move(code)), _level(std::move(level)) {}

    const QString& code() const { return _code; }
    const QString& level() const { return _level; }

private:
    QString _code;
    QString _level;
};

class ExtensionContext : public EventDispatcher {
public:
    // Throws Error when the native side fails.
    virtual Value call(const QString& function, const QList<Value>& arguments = {}) = 0;
    virtual void dispose() = 0;
};

class NativeExtensions : public Object {
public:
    static Ref<NativeExtensions> makeDefault() { return make<NativeExtensions>(); }

    // Null when the extension has no native side here.
    virtual Ref<ExtensionContext> createContext(const QString& /*extensionId*/) { return nullptr; }
};

}  // namespace tidewheel::inline runtime
