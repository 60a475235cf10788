/*
 * Launches the real application on demand and gathers the errors it logs for the test to check.
 * Asking for the driver or for the child is what launches it, and both work on the same running
 * application. After a failure, the teardown prints the display tree and what was last heard.
 */
#include "support/weather/GameTest.h"

#include "core/core/Log.h"
#include "weather/Start.h"

namespace tidewheel::games::zumi::weather {

void GameTest::TearDown() {
    // Checking `_driver` also keeps shot() from launching the application merely to picture a
    // failure.
    if (!HasFailure() || !_driver)
        return;
    shot("failure");
    std::cout << _driver->tree().toStdString() << "\nLast heard: " << _driver->heard().join(' ').toStdString() << '\n';
}

Driver& GameTest::driver() {
    if (_driver)
        return *_driver;
    // Listening begins before the driver is made, so that errors during the launch are gathered
    // too.
    Log::lines().add(owner(), [this](const LogLine& line) {
        // The platform client misses its gateway; the photo game also counts photos that have left the board.
        const bool isExpected = line.category == "SDK" || line.message.contains("nbPictureInvalid");
        if (line.level >= LogLevel::Error && !isExpected)
            _errors << line.category + ": " + line.message;
    });
    LaunchOptions options;
    options.isPhone = GetParam();
    options.dataFolder = scratchFolder() + "/data";
    options.gateway = "http://127.0.0.1:1";
    _driver = make<Driver>(clock(), options, startApplication);
    return *_driver;
}

ScriptedChild& GameTest::child() {
    if (!_child)
        _child = make<ScriptedChild>(&driver());
    return *_child;
}

void GameTest::expectNoErrors() {
    EXPECT_THAT(takeUncaughtErrors(), testing::IsEmpty());
    EXPECT_THAT(_errors, testing::IsEmpty());
}

void GameTest::shot(const QString& name) {
    if (const QString folder = qEnvironmentVariable("TIDEWHEEL_SHOTS"); !folder.isEmpty())
        driver().screen().save(QString("%1/%2-%3.png").arg(folder, name, GetParam() ? "phone" : "tablet"));
}

}  // namespace tidewheel::games::zumi::weather
