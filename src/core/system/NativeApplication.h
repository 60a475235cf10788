#pragma once

// The application as the system sees it. Sends Event::ACTIVATE, DEACTIVATE and EXITING, and InvokeEvent.
// The window, the driver or a test tells it what happens.

#include "core/core/EventDispatcher.h"
#include "core/core/Signal.h"
#include "core/core/World.h"

#include <QStringList>

namespace tidewheel::inline runtime {

// The application was launched, or opened by a link or another app; the address is then the first argument.
class InvokeEvent : public EventKind<InvokeEvent> {
public:
    static constexpr auto INVOKE = "invoke";

    explicit InvokeEvent(QStringList arguments) : EventKind(INVOKE), _arguments(std::move(arguments)) {}

    const QStringList& arguments() const { return _arguments; }

private:
    QStringList _arguments;
};

class NativeApplication : public EventDispatcher {
public:
    static Ref<NativeApplication> makeDefault() { return make<NativeApplication>(); }
    static NativeApplication& instance() { return World::get<NativeApplication>(); }

    QString applicationId() const { return "org.example.tidewheel"; }
    QString version() const;

    // True from the start.
    bool isActive() const { return _active; }
    void setActive(bool active);

    // Delivered on a later turn, and held for as long as nobody listens.
    void invoke(const QStringList& arguments);

    // Sends Event::EXITING, writes what the stores still owe, and then has the host quit.
    void exit(int status = 0);
    Signal<int> quitRequested;

protected:
    void addListener(EventListener listener) override;

private:
    void deliverInvocations();

    bool _active = true;
    bool _exiting = false;
    QList<QStringList> _heldInvocations;
};

}  // namespace tidewheel::inline runtime
