#pragma once

// What the stage sends for the pointer and the keyboard. One gesture, from a finger or a mouse, gives a touch event and
// then the matching mouse event.

#include "core/core/Event.h"

#include <QPointF>

namespace tidewheel::inline runtime {

class DisplayObject;

class PointerEvent : public EventKind<PointerEvent> {
public:
    PointerEvent(QString type, QPointF stagePosition = {}, Options options = {.bubbles = true, .cancelable = true})
        : EventKind(std::move(type), options), _stagePosition(stagePosition) {}

    QPointF stagePosition() const { return _stagePosition; }
    double stageX() const { return _stagePosition.x(); }
    double stageY() const { return _stagePosition.y(); }

private:
    QPointF _stagePosition;
};

class MouseEvent : public EventKind<MouseEvent, PointerEvent> {
public:
    static constexpr auto MOUSE_DOWN = "mouseDown";
    static constexpr auto MOUSE_MOVE = "mouseMove";
    static constexpr auto MOUSE_UP = "mouseUp";
    // After a release on the object that was pressed.
    static constexpr auto CLICK = "click";
    // To the object that was pressed, after a release elsewhere.
    static constexpr auto RELEASE_OUTSIDE = "releaseOutside";
    static constexpr auto MOUSE_OVER = "mouseOver";
    static constexpr auto MOUSE_OUT = "mouseOut";
    // These two do not bubble: each object hears them when the pointer enters or leaves it with all its children.
    static constexpr auto ROLL_OVER = "rollOver";
    static constexpr auto ROLL_OUT = "rollOut";
    static constexpr auto MOUSE_WHEEL = "mouseWheel";

    using EventKind::EventKind;

    bool buttonDown() const { return _buttonDown; }
    void setButtonDown(bool down) { _buttonDown = down; }
    // In notches; positive away from the user.
    double wheelDelta() const { return _wheelDelta; }
    void setWheelDelta(double notches) { _wheelDelta = notches; }

private:
    bool _buttonDown = false;
    double _wheelDelta = 0;
};

class TouchEvent : public EventKind<TouchEvent, PointerEvent> {
public:
    static constexpr auto TOUCH_BEGIN = "touchBegin";
    static constexpr auto TOUCH_MOVE = "touchMove";
    static constexpr auto TOUCH_END = "touchEnd";
    static constexpr auto TOUCH_TAP = "touchTap";
    static constexpr auto TOUCH_OVER = "touchOver";
    static constexpr auto TOUCH_OUT = "touchOut";

    TouchEvent(QString type, QPointF stagePosition = {}, int touchPointId = 1)
        : EventKind(std::move(type), stagePosition), _touchPointId(touchPointId) {}

    // 1 or more, and the same throughout a gesture.
    int touchPointId() const { return _touchPointId; }

private:
    int _touchPointId;
};

// Goes to the object with the focus, or else to the stage, and bubbles.
class KeyboardEvent : public EventKind<KeyboardEvent> {
public:
    static constexpr auto KEY_DOWN = "keyDown";
    static constexpr auto KEY_UP = "keyUp";

    KeyboardEvent(QString type, int key, QString text = {}, Qt::KeyboardModifiers modifiers = {})
        : EventKind(std::move(type), {.bubbles = true, .cancelable = true}), _key(key), _text(std::move(text)),
          _modifiers(modifiers) {}

    // A Qt::Key. Escape arrives as Qt::Key_Back.
    int key() const { return _key; }
    const QString& text() const { return _text; }
    Qt::KeyboardModifiers modifiers() const { return _modifiers; }

private:
    int _key;
    QString _text;
    Qt::KeyboardModifiers _modifiers;
};

// Text from an input method: what it has settled on, and what it is still composing.
class InputMethodEvent : public EventKind<InputMethodEvent> {
public:
    static constexpr auto INPUT_METHOD = "inputMethod";

    InputMethodEvent(QString commit, QString preedit)
        : EventKind(INPUT_METHOD), _commit(std::move(commit)), _preedit(std::move(preedit)) {}

    const QString& commit() const { return _commit; }
    const QString& preedit() const { return _preedit; }

private:
    QString _commit;
    QString _preedit;
};

class FocusEvent : public EventKind<FocusEvent> {
public:
    static constexpr auto FOCUS_IN = "focusIn";
    static constexpr auto FOCUS_OUT = "focusOut";

    explicit FocusEvent(QString type) : EventKind(std::move(type), {.bubbles = true}) {}
};

}  // namespace tidewheel::inline runtime
