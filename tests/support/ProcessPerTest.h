#pragma once

#include <QStringList>

namespace tidewheel {

// The full names of the tests that gtest's flags and sharding variables select, in the order in which gtest would
// run them.
QStringList selectedTests();

// Runs each of `tests` in a fresh process of this program, as many times as --gtest_repeat asks, so that no
// process-wide object carries one test's state into the next. `arguments` are the program's own; the flags that select
// tests, repeat them or name a report apply to the run as a whole, and the rest go to every test. Prints and reports
// what gtest would have, and returns the status that it would have.
int runEachInAProcessOfItsOwn(const QStringList& tests, QStringList arguments);

}
