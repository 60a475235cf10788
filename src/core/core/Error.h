#pragma once

// The project's exception, and the place where exceptions that nobody caught end up.

#include <QString>

#include <stdexcept>

namespace tidewheel::inline runtime {

template <class... Arguments>
class Signal;

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

// Sent with the message of every exception that escaped a listener, timer or callback.
// While nobody listens, the messages are logged.
Signal<QString>& uncaughtErrors();

// To be called from a catch block.
void reportCurrentException();

// Runs a callback so that its exception becomes an uncaught error and the application goes on.
template <class Function>
void guarded(Function&& function) {
    try {
        function();
    } catch (...) {
        reportCurrentException();
    }
}

}  // namespace tidewheel::inline runtime
