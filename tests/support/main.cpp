#include "support/ProcessPerTest.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    const QStringList arguments = QStringList(argv + 1, argv + argc);
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    // Tests meet process-wide objects (the stage, the timers, the platform's context), which carry state from one test
    // into the next, so that several tests, or several runs of one, each get a process of their own.
    if (!GTEST_FLAG_GET(list_tests)) {
        const QStringList tests = tidewheel::selectedTests();
        if (tests.size() > 1 || (tests.size() == 1 && GTEST_FLAG_GET(repeat) != 1))
            return tidewheel::runEachInAProcessOfItsOwn(tests, arguments);
    }
    return RUN_ALL_TESTS();
}
