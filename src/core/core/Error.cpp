/*
 * Turns the exception being handled into text and gives it to the listeners for uncaught errors,
 * or to the log when there are none or one is already being reported.
 */
#include "core/core/Error.h"

#include "core/core/Log.h"
#include "core/core/Signal.h"

#include <QScopedValueRollback>

namespace tidewheel::inline runtime {
namespace {

constexpr Logger logger("Runtime");

QString currentMessage() {
    try {
        // Rethrows the current exception to learn its type; outside a catch block this would
        // terminate the program.
        throw;
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace

Signal<QString>& uncaughtErrors() {
    static Immortal<Signal<QString>> signal;
    return *signal;
}

void reportCurrentException() {
    static bool reporting = false;  // A failing error listener must not be told of its own failure.
    if (reporting || uncaughtErrors().numListeners() == 0) {
        logger.error("Uncaught error: {0}", currentMessage());
        return;
    }
    // Restores the flag even if dispatch() throws, so later errors still reach the listeners.
    const QScopedValueRollback guard(reporting, true);
    uncaughtErrors().dispatch(currentMessage());
}

}  // namespace tidewheel::inline runtime
