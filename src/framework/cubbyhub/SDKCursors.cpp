/*
 * Keeps the requested cursor in one shared state and announces it on a shared dispatcher. The
 * other operations that change the cursor go through setCursor() with DEFAULT.
 */
#include "framework/cubbyhub/SDKCursors.h"

#include <QStringList>

namespace tidewheel::cubbyhub {
namespace {

struct State {
    Ref<EventDispatcher> dispatcher = make<EventDispatcher>();
    QString name = SDKCursors::DEFAULT;
    double color = 0;
};

State& state() {
    static Immortal<State> state;
    return *state;
}

}  // namespace

void SDKCursors::setCursor(const QString& name, double color) {
    const QStringList known{WAITING, DRAGGABLE, DRAGGING, POINTING, DRAWING, PAINTING, FILLING, TRANSFORM, LOCKED};
    const bool isKnown = known.contains(name);
    state().name = isKnown ? name : DEFAULT;
    state().color = isKnown ? color : 0;
    // Sent even when nothing has changed. For DEFAULT the event's colour is NAN, while
    // getCursorColor() gives 0.
    getInstance().dispatchEvent(SDKCursorEvent(SDKCursorEvent::CURSOR_CHANGE, state().name, isKnown ? color : NAN));
}

void SDKCursors::resetCursor() {
    setCursor(DEFAULT);
    SDKCustomCursorManager::removeCursor();
}

QString SDKCursors::getCursorName() {
    return state().name;
}

double SDKCursors::getCursorColor() {
    return state().color;
}

EventDispatcher& SDKCursors::getInstance() {
    return *state().dispatcher;
}

void SDKCursors::destroy() {
    setCursor(DEFAULT);
    SDKCustomCursorManager::destroy();
    // Listeners have just heard the change to DEFAULT. The new dispatcher has none, so they must
    // be added again.
    state().dispatcher = make<EventDispatcher>();
}

}  // namespace tidewheel::cubbyhub
