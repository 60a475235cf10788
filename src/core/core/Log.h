#pragma once

// Named loggers. A file that logs declares its own: `constexpr Logger logger("RewardBox");`
// Keys, tokens and passwords are never passed to one. Each name is a Qt logging category, so that QT_LOGGING_RULES
// and QT_MESSAGE_PATTERN apply to it as to Qt's own.

#include "core/core/Signal.h"
#include "core/core/Value.h"

namespace tidewheel::inline runtime {

enum class LogLevel { Debug, Info, Warn, Error, Fatal };

struct LogLine {
    LogLevel level;
    QString category;
    QString message;
};

namespace Log {

// "DEBUG", "INFO", "WARN", "ERROR" or "FATAL".
const char* nameOf(LogLevel level);

// Lines of this level and above go to standard error, with time and category, unless QT_LOGGING_RULES says
// otherwise. It starts at Warn. Qt knows no fatal level that lets the program go on, so Fatal counts as Error here.
void setConsoleLevel(LogLevel level);

// Every line, whatever its level.
Signal<LogLine>& lines();

}  // namespace Log

class Logger {
public:
    constexpr explicit Logger(const char* category) : _category(category) {}

    // The values fill the message's "{0}", "{1}" and so on.
    void debug(const QString& text, const auto&... values) const { write(LogLevel::Debug, text, {Value(values)...}); }
    void info(const QString& text, const auto&... values) const { write(LogLevel::Info, text, {Value(values)...}); }
    void warn(const QString& text, const auto&... values) const { write(LogLevel::Warn, text, {Value(values)...}); }
    void error(const QString& text, const auto&... values) const { write(LogLevel::Error, text, {Value(values)...}); }
    void fatal(const QString& text, const auto&... values) const { write(LogLevel::Fatal, text, {Value(values)...}); }

    void write(LogLevel level, const QString& text, std::initializer_list<Value> values = {}) const;

private:
    const char* _category;
};

}  // namespace tidewheel::inline runtime
