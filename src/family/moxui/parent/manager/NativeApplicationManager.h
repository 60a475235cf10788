#pragma once

// Turns invocations by links and other apps into GameInvokeEvents on the bus, and saves and pushes the child's play
// when the application goes to the background.

#include "core/system/NativeApplication.h"

#include <QDateTime>

#include <optional>

namespace tidewheel::moxui {

class NativeApplicationManagerEvent : public EventKind<NativeApplicationManagerEvent> {
public:
    // After every invocation, the launch first.
    static constexpr auto NATIVE_APPLICATION_MANAGER_READY = "nativeApplicationManagerReady";

    using EventKind::EventKind;
};

class NativeApplicationManager : public EventDispatcher {
public:
    static constexpr auto DEACTIVATED_DATE_KEY = "deactivated-date";
    // A launch at most this many milliseconds after the last departure is a return from another app.
    static constexpr qint64 RELAUNCH_WINDOW = 3'600'000;

    // Follows invocations.
    void initialize();
    // Deactivations are followed between these two.
    void start();
    void stop();
    void dispose();

private:
    void onInvoke(const InvokeEvent& event);
    void onInvokedWithoutAddress();
    static void onInvokedWith(const QString& address);
    static void trackInstall(const QString& address);
    void onDeactivate();

    std::optional<QDateTime> _deactivatedDate;
    bool _initialized = false;
};

}  // namespace tidewheel::moxui
