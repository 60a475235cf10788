#pragma once

// Which pointer cursor the game asks for. A touch screen shows none, so the request is only noted and announced, and
// the operations on custom cursors do nothing.

#include "core/core/EventDispatcher.h"

#include <QEasingCurve>

#include <cmath>

namespace tidewheel::inline runtime {
class DisplayObject;
}

namespace tidewheel::cubbyhub {

class SDKCursorEvent : public EventKind<SDKCursorEvent> {
public:
    static constexpr auto CURSOR_CHANGE = "CURSOR_CHANGE";

    explicit SDKCursorEvent(QString type, QString cursorType = {}, double color = NAN)
        : EventKind(std::move(type)), _cursorType(std::move(cursorType)), _color(color) {}

    const QString& cursorType() const { return _cursorType; }
    double color() const { return _color; }

private:
    QString _cursorType;
    double _color;
};

// Where a host with a pointer would draw a display object in its place.
struct SDKCustomCursorManager {
    static DisplayObject* cursor() { return nullptr; }
    static void setCustomCursor(const QString& /*name*/, DisplayObject* /*cursor*/) {}
    static DisplayObject* releaseCursor() { return nullptr; }
    static void removeCursor() {}
    static void returnToStart(bool /*animate*/ = false) {}
    static void setEasing(const QEasingCurve&) {}
    static void setDuration(double /*seconds*/) {}
    static void sleep() {}
    static void wakeup() {}
    static void destroy() {}
};

class SDKCursors {
public:
    static constexpr auto DEFAULT = "DEFAULT";
    static constexpr auto WAITING = "WAITING";
    static constexpr auto DRAGGING = "DRAGGING";
    static constexpr auto DRAGGABLE = "DRAGGABLE";
    static constexpr auto POINTING = "POINTING";
    static constexpr auto DRAWING = "DRAWING";
    static constexpr auto PAINTING = "PAINTING";
    static constexpr auto FILLING = "FILLING";
    static constexpr auto TRANSFORM = "TRANSFORM";
    static constexpr auto LOCKED = "LOCKED";
    static constexpr auto NONE = "NONE";
    static constexpr auto CUSTOM = "CUSTOM";

    static constexpr auto CUSTOM_CURSOR_RELEASED = "CUSTOM_CURSOR_RELEASED";

    SDKCursors() = delete;

    // NONE, CUSTOM and unknown names count as DEFAULT.
    static void setCursor(const QString& name, double color = 0);
    static void resetCursor();
    static QString getCursorName();
    static double getCursorColor();

    static void setCustomCursor(DisplayObject* cursor, const QString& name = DEFAULT, double /*color*/ = 0) {
        SDKCustomCursorManager::setCustomCursor(name, cursor);
    }
    static void returnCustomCursorToStart(bool animate = false) { SDKCustomCursorManager::returnToStart(animate); }
    static DisplayObject* getCustomCursor() { return SDKCustomCursorManager::cursor(); }
    static DisplayObject* releaseCustomCursor() { return SDKCustomCursorManager::releaseCursor(); }
    static void deleteCustomCursor() { SDKCustomCursorManager::removeCursor(); }
    static void setEasing(const QEasingCurve& curve) { SDKCustomCursorManager::setEasing(curve); }
    static void setDuration(double seconds) { SDKCustomCursorManager::setDuration(seconds); }
    static double cursorX() { return 0; }
    static double cursorY() { return 0; }

    // For the SDK and the host, not for game code.

    // Sends SDKCursorEvent::CURSOR_CHANGE.
    static EventDispatcher& getInstance();
    static void sleep() { SDKCustomCursorManager::sleep(); }
    static void wakeup() { SDKCustomCursorManager::wakeup(); }
    static void destroy();
};

}  // namespace tidewheel::cubbyhub
