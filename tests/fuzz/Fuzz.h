#pragma once

// What a fuzz target is: a test that sets its scene and hands `fuzz` a function of arbitrary bytes. The same tests
// are linked with one of two engines, BriefEngine.cpp or LibFuzzerEngine.cpp (docs/testing.md).

#include "core/core/Error.h"

#include <QByteArrayList>

#include <functional>

namespace tidewheel {

// It reports a fault by a failed expectation or by letting an exception out.
using FuzzTarget = std::function<void(const QByteArray& input)>;

// Runs the target on the seeds, on the test's regression cases in tests/fixtures/fuzz, and on mutations of both.
void fuzz(const QByteArrayList& seeds, const FuzzTarget& target);

// The engine's part of that.
void runFuzzEngine(const QByteArrayList& corpus, const FuzzTarget& target);

// The contents of the files at any depth below a folder that match a pattern, in the order of their paths.
QByteArrayList filesBelow(const QString& folder, const QString& pattern);

// What `read` returns, or nothing when it refuses its input in the proper way.
template <class Read>
auto unlessRefused(const Read& read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace tidewheel
