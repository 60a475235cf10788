/*
 * Turns presses, moves and wheel notches into one position between 0 and the maximum, and sends
 * SCROLL when it changes. A press stops any glide and starts listening on the stage, so that a
 * drag goes on outside the surface. The release ends that and starts a glide, which onFrame
 * carries on frame by frame until it arrives.
 */
#include "toolkit/controls/DragScroll.h"

#include "core/core/Clock.h"
#include "core/core/FrameTicker.h"
#include "stage/display/Stage.h"

namespace tidewheel::toolkit {
namespace {

constexpr double DRAG_THRESHOLD = 10;
constexpr double WHEEL_NOTCH = 60;
// A glide covers what is left of its way at this time constant, in milliseconds.
constexpr double GLIDE_TIME = 120;
constexpr double FLICK_TIME = 220;
// A finger that rested this long before it lifted did not flick.
constexpr double RESTING_TIME = 100;
constexpr double SHORTEST_SAMPLE = 8;

}  // namespace

DragScroll::DragScroll(Component* surface) : _surface(surface) {
    const auto swallowClick = [this](const Event& event) {
        if (std::exchange(_swallowsClick, false))
            event.stopImmediatePropagation();
    };
    // The capturing listeners hear events on children, the others those on the surface itself.
    for (const bool capture : {true, false}) {
        surface->addEventListener(MouseEvent::MOUSE_DOWN, this, &DragScroll::onPress, {.capture = capture});
        surface->addEventListener(MouseEvent::CLICK, this, swallowClick, {.priority = 1, .capture = capture});
    }
    surface->addEventListener(MouseEvent::MOUSE_WHEEL, this, &DragScroll::onWheel);
    surface->addEventListener(Event::REMOVED_FROM_STAGE, this, [this] {
        stopFollowing();
        // The resting position is worked out before setPosition stops the glide, so a glide that
        // is cut short ends at its goal.
        setPosition(restingPosition());
    });
}

void DragScroll::setPosition(double position) {
    stopGliding();
    moveTo(position);
}

// A glide under way goes on, but no further than the new end.
void DragScroll::setMaximum(double maximum) {
    _maximum = std::max(0.0, maximum);
    _destination = std::min(_destination, _maximum);
    moveTo(_position);
}

void DragScroll::glideTo(double position) {
    _destination = snapped(position);
    _isGliding = true;
    _lastTime = Clock::now();
    FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, &DragScroll::onFrame);
}

double DragScroll::snapped(double position) const {
    // With a step of 40, 130 is 3.25 steps and becomes 120. The limits come last, so rounding
    // cannot lead past either end.
    return std::clamp(_step > 0 ? std::round(position / _step) * _step : position, 0.0, _maximum);
}

void DragScroll::moveTo(double position) {
    position = std::clamp(position, 0.0, _maximum);
    if (std::exchange(_position, position) != position)
        dispatchEvent(Event(SCROLL));
}

double DragScroll::pointerY(const MouseEvent& event) const {
    const Ref<Component> surface = _surface.lock();
    // Without a surface the last place is given again, so a move has no distance and does nothing.
    return surface ? surface->globalToLocal(event.stagePosition()).y() : _lastY;
}

void DragScroll::onPress(const MouseEvent& event) {
    // A press on a child is heard on its way down, and once is enough.
    if (event.phase() == Event::Phase::Bubbling)
        return;
    // A press that catches a fast glide only stops it.
    _swallowsClick = _isGliding && std::abs(_destination - _position) > DRAG_THRESHOLD;
    // This clears _isGliding, so it must come after the line that reads it.
    stopGliding();
    Stage* stage = _surface.lock()->stage();
    if (_maximum <= 0 || !stage)
        return;

    _pressed = event.target();
    _stage = stage;
    _lastY = pointerY(event);
    _lastTime = Clock::now();
    _speed = 0;
    for (const bool capture : {true, false}) {
        stage->addEventListener(MouseEvent::MOUSE_MOVE, this, &DragScroll::onMove, {.capture = capture});
        stage->addEventListener(MouseEvent::MOUSE_UP, this, &DragScroll::onRelease, {.capture = capture});
    }
}

void DragScroll::onMove(const MouseEvent& event) {
    const double distance = _lastY - pointerY(event);
    // _lastY stays put below the threshold, so small moves add up: after a press at 100, 95 does
    // nothing and 88 starts the drag with a distance of 12.
    if (distance == 0 || (!_isDragging && std::abs(distance) < DRAG_THRESHOLD))
        return;
    if (!std::exchange(_isDragging, true)) {
        _swallowsClick = true;
        if (const Ref<EventDispatcher> pressed = _pressed.lock())
            pressed->dispatchEvent(Event(PRESS_TAKEN, {.bubbles = true}));
    }
    const double elapsed = std::max(SHORTEST_SAMPLE, Clock::now() - std::exchange(_lastTime, Clock::now()));
    // The newest sample counts for 0.6, which evens out jerks. A first move of 12 in 16 ms is 0.75
    // a millisecond and gives 0.45; a flick at that speed aims 0.45 * 220 = 99 further.
    _speed = std::lerp(_speed, distance / elapsed, 0.6);
    _lastY -= distance;
    moveTo(_position + distance);
}

void DragScroll::onRelease() {
    // This is settled first, because stopFollowing clears _isDragging and glideTo resets
    // _lastTime.
    const bool flicked = _isDragging && Clock::now() - _lastTime < RESTING_TIME;
    stopFollowing();
    // Even without a flick a glide is needed, to bring the position onto a step.
    glideTo(_position + (flicked ? _speed * FLICK_TIME : 0));
}

void DragScroll::onWheel(const MouseEvent& event) {
    // With nothing to scroll the event is left to travel on.
    if (_maximum <= 0)
        return;
    event.stopPropagation();
    glideTo(restingPosition() - event.wheelDelta() * (_step > 0 ? _step : WHEEL_NOTCH));
}

void DragScroll::onFrame() {
    const double elapsed = Clock::now() - std::exchange(_lastTime, Clock::now());
    // The decay depends on the time passed, not on the number of frames: of 100 units about 37 are
    // left after 120 ms, whether in one frame or several. Under half a unit it jumps to the goal,
    // which it would otherwise only approach.
    const double left = (_destination - _position) * std::exp(-elapsed / GLIDE_TIME);
    if (std::abs(left) < 0.5)
        setPosition(_destination);
    else
        moveTo(_destination - left);
}

void DragScroll::stopFollowing() {
    _isDragging = false;
    // The stage was noted at the press, since the surface may have left it by now.
    if (const Ref<EventDispatcher> stage = _stage.lock())
        stage->removeEventListeners(this);
}

void DragScroll::stopGliding() {
    _isGliding = false;
    FrameTicker::instance().removeEventListeners(this);
}

}  // namespace tidewheel::toolkit
