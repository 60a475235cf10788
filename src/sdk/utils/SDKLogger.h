#pragma once

// The one logger of the platform client. Keys, tokens, passwords and error messages are never passed to it.

#include "core/core/Log.h"

namespace tidewheel::platform::sdk {

class ISDKLogger : public virtual Object {
public:
    // The values fill the message's "{0}", "{1}" and so on.
    void debug(const QString& message, const auto&... values) { write(LogLevel::Debug, message, {Value(values)...}); }
    void error(const QString& message, const auto&... values) { write(LogLevel::Error, message, {Value(values)...}); }
    void fatal(const QString& message, const auto&... values) { write(LogLevel::Fatal, message, {Value(values)...}); }
    void info(const QString& message, const auto&... values) { write(LogLevel::Info, message, {Value(values)...}); }
    void warn(const QString& message, const auto&... values) { write(LogLevel::Warn, message, {Value(values)...}); }

protected:
    virtual void write(LogLevel level, const QString& message, const QList<Value>& values) = 0;
};

// Hands every line to the runtime's log, behind a prefix for its level.
class SDKPlatformLogger : public ISDKLogger {
protected:
    void write(LogLevel level, const QString& message, const QList<Value>& values) override;
};

// The logger in SDKImplementationsConfig.
ISDKLogger& sdkLog();

// The name of an object's class without its namespaces, for log lines.
QString classNameOf(const Object& object);

}  // namespace tidewheel::platform::sdk
