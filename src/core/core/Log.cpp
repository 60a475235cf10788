#include "core/core/Log.h"

#include "core/core/Text.h"

#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string>

namespace tidewheel::inline runtime {
namespace {

constexpr std::array LEVEL_NAMES{"DEBUG", "INFO", "WARN", "ERROR", "FATAL"};
constexpr std::array QT_TYPES{QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg, QtCriticalMsg};

// A category keeps a pointer to its name, so the name lies beside it.
struct Category {
    explicit Category(std::string text) : name(std::move(text)), category(name.c_str()) {}

    std::string name;
    QLoggingCategory category;
};

class Console {
public:
    // The level is the pattern's to show, so that a pattern of one's own shows it once, or not at all.
    static constexpr auto PATTERN = "%{time hh:mm:ss.zzz} %{if-category}%{category}: %{endif}%{if-debug}DEBUG: %{endif}"
                                    "%{if-info}INFO: %{endif}%{if-warning}WARN: %{endif}%{if-critical}ERROR: %{endif}"
                                    "%{message}";

    Console() {
        // QT_MESSAGE_PATTERN, when set, overrides this.
        qSetMessagePattern(PATTERN);
        setLevel(LogLevel::Warn);
    }

    // Rules from QT_LOGGING_RULES and QT_LOGGING_CONF override these.
    static void setLevel(LogLevel level) {
        static constexpr std::array TYPES_BELOW{"debug", "info", "warning"};
        QStringList rules;
        for (std::size_t type = 0; type < std::min(std::size_t(level), TYPES_BELOW.size()); ++type)
            rules << QString("*.%1=false").arg(TYPES_BELOW.at(type));
        QLoggingCategory::setFilterRules(rules.join('\n'));
    }

    // The gateway logs on many threads. A category stays where it is made, so that it is read without the lock.
    const QLoggingCategory& categoryNamed(const char* name) {
        const std::scoped_lock lock(_categoriesInUse);
        const auto found = _categories.find(std::string_view(name));
        if (found != _categories.end())
            return found->second.category;
        return _categories.try_emplace(name, name).first->second.category;
    }

private:
    std::mutex _categoriesInUse;
    std::map<std::string, Category, std::less<>> _categories;
};

Console& console() {
    static Immortal<Console> console;
    return *console;
}

void print(const QLoggingCategory& category, const LogLine& line) {
    // The platform client's lines open with their level, which the pattern shows. Qt's highest level short of
    // ending the program is shown as an error, so a fatal line says what it is.
    const QString level = QString(Log::nameOf(line.level)) + ": ";
    const QString message = line.message.startsWith(level) ? line.message.mid(level.size()) : line.message;
    const QByteArray text = (line.level == LogLevel::Fatal ? level + message : message).toUtf8();
    const QMessageLogger logger;
    switch (QT_TYPES.at(std::size_t(line.level))) {
    case QtDebugMsg:
        logger.debug(category, "%s", text.constData());
        break;
    case QtInfoMsg:
        logger.info(category, "%s", text.constData());
        break;
    case QtWarningMsg:
        logger.warning(category, "%s", text.constData());
        break;
    default:
        logger.critical(category, "%s", text.constData());
        break;
    }
}

}  // namespace

const char* Log::nameOf(LogLevel level) {
    return LEVEL_NAMES.at(std::size_t(level));
}

void Log::setConsoleLevel(LogLevel level) {
    console();
    Console::setLevel(level);
}

Signal<LogLine>& Log::lines() {
    static Immortal<Signal<LogLine>> signal;
    return *signal;
}

void Logger::write(LogLevel level, const QString& text, std::initializer_list<Value> values) const {
    const QLoggingCategory& category = console().categoryNamed(_category);
    const bool shown = category.isEnabled(QT_TYPES.at(std::size_t(level)));
    if (!shown && Log::lines().numListeners() == 0)
        return;
    const LogLine line{level, _category, substitute(text, values)};
    if (shown)
        print(category, line);
    Log::lines().dispatch(line);
}

}  // namespace tidewheel::inline runtime
