/*
 * Checks what the loggers print through Qt and what the log's own listeners receive. A replacement
 * message handler formats and collects the lines, one helper speaks once at every level, and the
 * tests compare the result under different console levels, filter rules and patterns. The last
 * test makes loggers on many threads at once.
 */
#include "core/core/Log.h"
#include "support/core/RuntimeTest.h"

#include <QLoggingCategory>

#include <latch>
#include <thread>

namespace tidewheel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::MatchesRegex;

// Takes what reaches Qt's message handler, each line formatted as the console would show it.
class Console : public RuntimeTest {
protected:
    Console() {
        // The collected lines are static and outlive each test, so they are emptied before a new
        // one begins.
        printed().clear();
        _previous = qInstallMessageHandler(&Console::keep);
    }
    ~Console() override {
        // The handler and the console level hold for the whole process, so both are put back for
        // the tests that follow.
        qInstallMessageHandler(_previous);
        Log::setConsoleLevel(LogLevel::Warn);
    }

    static std::vector<std::string>& printed() {
        static std::vector<std::string> lines;
        return lines;
    }

    static void speakAtEveryLevel() {
        constexpr Logger logger("Weather");
        logger.debug("Calm");
        logger.info("Breeze");
        logger.warn("Rain in {0} hours", 3);
        // The text already carries its level, so the console must not add it a second time.
        logger.error("ERROR: Hail");
        logger.fatal("Storm");
    }

private:
    // Static because Qt takes a plain function pointer with no object, which is also why the lines
    // are kept in a static.
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        printed().push_back(qFormatLogMessage(type, context, message).toStdString());
    }

    QtMessageHandler _previous;
};

TEST_F(Console, ShowsWarningsAndAboveAtFirstNamingTheLoggerAndTheLevelOnce) {
    speakAtEveryLevel();

    // Fatal lines go out at Qt's critical level with a FATAL mark in the text, since Qt's own
    // fatal level would end the program.
    EXPECT_THAT(printed(),
                ElementsAre(MatchesRegex("[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} Weather: WARN: Rain in 3 hours"),
                            EndsWith(" Weather: ERROR: Hail"), EndsWith(" Weather: ERROR: FATAL: Storm")));
    // Listeners hear every line as it was written.
    EXPECT_EQ(logged(),
              "Weather: Calm\nWeather: Breeze\nWeather: Rain in 3 hours\nWeather: ERROR: Hail\nWeather: Storm");
}

TEST_F(Console, ShowsEveryLevelWhenAskedAndARuleSilencesOneLogger) {
    Log::setConsoleLevel(LogLevel::Debug);
    speakAtEveryLevel();
    EXPECT_THAT(printed(), ElementsAre(EndsWith("Weather: DEBUG: Calm"), EndsWith("Weather: INFO: Breeze"),
                                       EndsWith("Weather: WARN: Rain in 3 hours"), EndsWith("Weather: ERROR: Hail"),
                                       EndsWith("Weather: ERROR: FATAL: Storm")));

    printed().clear();
    // A Qt rule turns off one category by name. The other logger still prints, so the silence is
    // not general.
    QLoggingCategory::setFilterRules("Weather=false");
    speakAtEveryLevel();
    constexpr Logger other("Wind");
    other.warn("Gusts");
    EXPECT_THAT(printed(), ElementsAre(EndsWith(" Wind: WARN: Gusts")));
}

TEST_F(Console, APatternOfOnesOwnShowsTheLevelOnlyWhereItAsks) {
    Log::setConsoleLevel(LogLevel::Debug);
    // The pattern holds for the whole process, so it is set from the environment variable again
    // after the check.
    const QByteArray pattern = qgetenv("QT_MESSAGE_PATTERN");
    qSetMessagePattern("%{type} %{category} %{message}");
    speakAtEveryLevel();
    // Here the level comes from %{type} in Qt's own words, so "ERROR: " is taken off the hail
    // line. FATAL stays, because critical alone would not tell the last two lines apart.
    EXPECT_THAT(printed(), ElementsAre("debug Weather Calm", "info Weather Breeze", "warning Weather Rain in 3 hours",
                                       "critical Weather Hail", "critical Weather FATAL: Storm"));
    qSetMessagePattern(pattern);
}

// The gateway logs on many threads. Fails under ThreadSanitizer unless the loggers' categories are guarded: each of
// these loggers' first line makes its category, at the same moment as the others.
TEST(Loggers, MakeTheirCategoriesOnManyThreadsAtOnce) {
    static constexpr std::array loggers{Logger("Tide"),  Logger("Current"), Logger("Swell"), Logger("Ebb"),
                                        Logger("Flood"), Logger("Eddy"),    Logger("Surf"),  Logger("Spray")};
    // The count must match the number of threads: with fewer arrivals they would all wait for
    // ever.
    std::latch ready(loggers.size());
    std::vector<std::thread> threads;
    for (const Logger& logger : loggers) {
        threads.emplace_back([&] {
            ready.arrive_and_wait();
            logger.debug("First line");
        });
    }
    // Joined before the latch goes out of scope, since the threads use it by reference; destroying
    // a thread not yet joined would also end the program.
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace
}  // namespace tidewheel
