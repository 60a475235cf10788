/*
 * Turns what the host reports into events, and has LocalStore write whenever the application
 * changes its active state or exits. Invocations wait in a queue that is emptied on a later turn;
 * both a new invocation and a new INVOKE listener schedule that.
 */
#include "core/system/NativeApplication.h"

#include "core/core/Scheduler.h"
#include "core/io/LocalStore.h"

namespace tidewheel::inline runtime {

QString NativeApplication::version() const {
    return TIDEWHEEL_VERSION;
}

void NativeApplication::setActive(bool active) {
    if (std::exchange(_active, active) == active)
        return;
    dispatchEvent(Event(active ? Event::ACTIVATE : Event::DEACTIVATE));
    // A suspended application may never get another turn.
    LocalStore::writePending();
}

void NativeApplication::invoke(const QStringList& arguments) {
    _heldInvocations.append(arguments);
    Scheduler::post(weakly(this, &NativeApplication::deliverInvocations));
}

void NativeApplication::exit(int status) {
    // Set before EXITING goes out, so a listener that calls exit() again returns here and the
    // first status stands.
    if (std::exchange(_exiting, true))
        return;
    dispatchEvent(Event(Event::EXITING));
    LocalStore::writeBeforeExit();
    quitRequested.dispatch(status);
}

void NativeApplication::addListener(EventListener listener) {
    if (listener.id.type == InvokeEvent::INVOKE)
        Scheduler::post(weakly(this, &NativeApplication::deliverInvocations));
    EventDispatcher::addListener(std::move(listener));
}

void NativeApplication::deliverInvocations() {
    // Checked again before each event: if a listener removes itself while handling one, the rest
    // stay queued.
    while (!_heldInvocations.isEmpty() && hasEventListener(InvokeEvent::INVOKE))
        dispatchEvent(InvokeEvent(_heldInvocations.takeFirst()));
}

}  // namespace tidewheel::inline runtime
