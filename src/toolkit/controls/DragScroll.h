#pragma once

// Turns drags and the wheel over a component into a vertical scroll position, which glides on after a flick.
// Once a press has become a drag, what was pressed gets no click.

#include "stage/display/InputEvents.h"
#include "toolkit/Component.h"

namespace tidewheel::toolkit {

class DragScroll : public EventDispatcher {
public:
    // Bubbles from the pressed object when its press has become a drag.
    static constexpr auto PRESS_TAKEN = "pressTaken";
    // The position changed.
    static constexpr auto SCROLL = "scroll";

    explicit DragScroll(Component* surface);

    double position() const { return _position; }
    // Stops any motion.
    void setPosition(double position);
    void glideTo(double position);
    // Where the motion under way will come to rest.
    double restingPosition() const { return snapped(_isGliding ? _destination : _position); }
    bool isMoving() const { return _isDragging || _isGliding; }

    double maximum() const { return _maximum; }
    void setMaximum(double maximum);
    // With a step, it comes to rest only on multiples of it.
    void setStep(double step) { _step = step; }

private:
    void onPress(const MouseEvent& event);
    void onMove(const MouseEvent& event);
    void onRelease();
    void onWheel(const MouseEvent& event);
    void onFrame();
    void stopFollowing();
    void stopGliding();
    void moveTo(double position);
    double snapped(double position) const;
    double pointerY(const MouseEvent& event) const;

    Weak<Component> _surface;
    Weak<EventDispatcher> _pressed;
    Weak<EventDispatcher> _stage;
    double _position = 0;
    double _maximum = 0;
    double _step = 0;
    double _destination = 0;
    double _lastY = 0;
    double _lastTime = 0;
    double _speed = 0;  // units a millisecond
    bool _isDragging = false;
    bool _isGliding = false;
    bool _swallowsClick = false;
};

}  // namespace tidewheel::toolkit
