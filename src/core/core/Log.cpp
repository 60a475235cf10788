#include "core/core/Log.h"

#include "core/core/Text.h"

#include <cstdio>

namespace tidewheel::inline runtime {
namespace {

LogLevel consoleLevel = LogLevel::Warn;

void print(const LogLine& line) {
    static constexpr std::array LEVEL_NAMES{"DEBUG", "INFO", "WARN", "ERROR", "FATAL"};
    std::fprintf(stderr, "%s [%s] %s: %s\n", qUtf8Printable(QTime::currentTime().toString(Qt::ISODateWithMs)),
                 LEVEL_NAMES.at(std::size_t(line.level)), qUtf8Printable(line.category), qUtf8Printable(line.message));
}

}  // namespace

void Log::setConsoleLevel(LogLevel level) {
    consoleLevel = level;
}

Signal<LogLine>& Log::lines() {
    static Immortal<Signal<LogLine>> signal;
    return *signal;
}

void Logger::write(LogLevel level, const QString& text, std::initializer_list<Value> values) const {
    if (level < consoleLevel && Log::lines().numListeners() == 0)
        return;
    const LogLine line{level, _category, substitute(text, values)};
    if (level >= consoleLevel)
        print(line);
    Log::lines().dispatch(line);
}

}  // namespace tidewheel::inline runtime
