/*
 * Turns pointer, key and text input into events on the objects of the tree, and keeps the stage's
 * picture up to date. Pointer input passes through pointAt(), which stores the position, moves the
 * dragged sprite and sends hover events before it gives the target. A change in the tree makes the
 * stage listen for the next frame, at which it dispatches RENDER. Between frames, prepareNext()
 * does painting work ahead for objects noted by prepareFirstPaint(), and the results are held
 * until render() has used them or frames have passed.
 */
#include "stage/display/Stage.h"

#include "core/core/Clock.h"
#include "core/core/FrameTicker.h"
#include "core/system/NativeApplication.h"
#include "stage/display/Picker.h"

namespace tidewheel::inline runtime {

Stage::Stage() {
    setName("stage");
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE})
        NativeApplication::instance().addEventListener(type, this, [this, type] { dispatchEvent(Event(type)); });

    const auto dropFocus = [this](const Event& event) {
        if (event.target() == _focus)
            setFocus(nullptr);
    };
    // Capturing lets the stage hear of the removal of an object below it, so that the focus does
    // not stay on one that has left.
    addEventListener(Event::REMOVED_FROM_STAGE, this, dropFocus, {.capture = true});
}

void Stage::setScaleMode(StageScaleMode mode) {
    if (std::exchange(_scaleMode, mode) != mode)
        viewChanged();
}

// An empty size is ignored and the former one stays in force.
void Stage::setViewSize(QSize pixels) {
    if (!pixels.isEmpty() && std::exchange(_viewSize, pixels) != pixels)
        viewChanged();
}

void Stage::viewChanged() {
    contentChanged();
    dispatchEvent(Event(Event::RESIZE));
}

void Stage::setQuality(StageQuality quality) {
    if (std::exchange(_quality, quality) != quality)
        contentChanged();
}

double Stage::frameRate() const {
    return FrameTicker::instance().frameRate();
}

void Stage::setFrameRate(double framesPerSecond) {
    FrameTicker::instance().setFrameRate(framesPerSecond);
}

// The scale applies to a point first, then the shift by the bars. With ShowAll, a stage of 400 by
// 300 in a view of 1000 by 600 is shown at 800 by 600: the scale is 2, the bars are 100 wide at
// each side, and (400, 300) lands on (900, 600).
QTransform Stage::stageToView() const {
    const QSizeF view = _viewSize;
    const QSizeF shown = _scaleMode == StageScaleMode::ShowAll ? stageSize().scaled(view, Qt::KeepAspectRatio) : view;
    const QSizeF bars = (view - shown) / 2;
    return QTransform::fromTranslate(bars.width(), bars.height())
        .scale(shown.width() / stageWidth(), shown.height() / stageHeight());
}

void Stage::treeChanged() {
    if (!std::exchange(_awaitsRender, true))
        FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, &Stage::onFrame, {FrameTicker::PAINT});
}

void Stage::onFrame() {
    // What was added in this frame, or too late to be prepared, is this frame's own to paint.
    _toPrepare.clear();
    // Work prepared since the last frame is held through this one; what was held already is let
    // go, even if no render() has come between.
    _preparedEarlier = std::exchange(_prepared, {});
    // It listens for one frame longer than it must: a listener added during a frame would miss that frame.
    if (std::exchange(_awaitsRender, false))
        dispatchEvent(Event(RENDER));
    else
        FrameTicker::instance().removeEventListener(Event::ENTER_FRAME, this, &Stage::onFrame);
}

void Stage::prepareFirstPaint(const DisplayObject& object) {
    // A screen is built in a run of short turns; preparing starts once they are over, so that what it prepares has
    // its place and size.
    constexpr double QUIET = 2;
    _toPrepare.emplace_back(&object);
    // Each call starts the wait over, so a run of calls closer together than QUIET leads to one
    // prepareNext(), after the last.
    Scheduler::cancel(_preparing);
    _preparing = Scheduler::after(QUIET, weakly(this, &Stage::prepareNext));
}

// One object a turn, each only if it is likely to be done well before the next frame.
void Stage::prepareNext() {
    // What drawing art or decoding a picture takes, roughly: a turn, and the pixels that it covers on the screen.
    constexpr double TURN = 0.15;
    constexpr double PIXELS_A_MILLISECOND = 40'000;
    constexpr double SAFETY = 1.5;
    _preparing = {};
    const double now = Clock::now();
    // With the next frame 10 ms away, 8.35 ms are left, which allows an object of up to 334,000
    // pixels below.
    const double room = FrameTicker::instance().nextFrameAfter(now) - now - SAFETY - TURN;
    if (room <= 0) {
        _toPrepare.clear();
        return;
    }
    // Objects that are gone, have left this stage or need no work cost no turn of their own; the
    // first that yields something ends the turn, and the rest wait for another.
    while (!_toPrepare.empty()) {
        const Ref<const DisplayObject> object = _toPrepare.front().lock();
        _toPrepare.erase(_toPrepare.begin());
        if (!object || object->stage() != this)
            continue;
        if (auto prepared =
                Renderer::prepare(*object, *this, stageToView(), _viewSize, qint64(room * PIXELS_A_MILLISECOND))) {
            _prepared.push_back(std::move(prepared));
            if (!_toPrepare.empty())
                _preparing = Scheduler::post(weakly(this, &Stage::prepareNext));
            return;
        }
    }
}

QRegion Stage::render() {
    QRegion stale;
    if (_picture.size() != _viewSize) {
        _picture = QImage(_viewSize, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so all of it must be painted, not just what changed
        // in the tree.
        stale = _picture.rect();
    }
    return render([this](const QRegion&) -> QImage& { return _picture; }, stale);
}

QRegion Stage::render(const Renderer::Opening& open, const QRegion& stale) {
    QRegion painted = Renderer::refresh(*this, _viewSize, open, stageToView(), Qt::white, _quality, stale);
    // What this paint did not take will not be shown.
    _prepared.clear();
    // Both lists must last until refresh() has returned, since it is what makes use of them.
    _preparedEarlier.clear();
    return painted;
}

void Stage::setFocus(DisplayObject* object) {
    if (object == _focus || (object && object->stage() != this))
        return;
    // The focus changes before FOCUS_OUT is sent, so listeners already see the new one. One of
    // them may move it again, hence the second look before FOCUS_IN.
    if (const Ref<DisplayObject> former = std::exchange(_focus, object))
        former->dispatchEvent(FocusEvent(FocusEvent::FOCUS_OUT));
    if (object && object == _focus)
        object->dispatchEvent(FocusEvent(FocusEvent::FOCUS_IN));
}

DisplayObject* Stage::targetAt(QPointF position) {
    DisplayObject* target = Picker::target(*this, position);
    return target ? target : this;
}

void Stage::pointerPress(QPointF position) {
    const Ref<DisplayObject> target = pointAt(position);
    _pressed = target;
    _isPressed = true;
    ++_touchPointId;
    // A press elsewhere takes the focus away before MOUSE_DOWN is heard, so a listener to that
    // event can set it anew.
    if (_focus && !_focus->contains(target))
        setFocus(nullptr);
    send(*target, MouseEvent::MOUSE_DOWN, TouchEvent::TOUCH_BEGIN);
}

void Stage::pointerMove(QPointF position) {
    send(*pointAt(position), MouseEvent::MOUSE_MOVE, _isPressed ? TouchEvent::TOUCH_MOVE : nullptr);
}

void Stage::pointerRelease(QPointF position) {
    const Ref<DisplayObject> target = pointAt(position);
    const Ref<DisplayObject> pressed = std::exchange(_pressed, nullptr).lock();
    // Hover events sent by pointAt() above still count the button as down; MOUSE_UP and CLICK
    // report it as up.
    _isPressed = false;
    target->dispatchEvent(TouchEvent(TouchEvent::TOUCH_END, position, std::max(1, _touchPointId)));
    // The root hears every release, also that on an object which the touch event has removed.
    send(target->stage() ? *target : *this, MouseEvent::MOUSE_UP);
    // A click needs press and release on the same object, and follows MOUSE_UP. Otherwise the
    // pressed object, if it still exists, is told of the release elsewhere.
    if (pressed == target)
        send(*target, MouseEvent::CLICK, TouchEvent::TOUCH_TAP);
    else if (pressed)
        send(*pressed, MouseEvent::RELEASE_OUTSIDE);
}

void Stage::wheel(QPointF position, double notches) {
    MouseEvent event(MouseEvent::MOUSE_WHEEL, position);
    event.setWheelDelta(notches);
    pointAt(position)->dispatchEvent(event);
}

// The order matters: dragging and hover events read the stored position, and the dragged sprite
// must have moved before the target is sought.
Ref<DisplayObject> Stage::pointAt(QPointF position) {
    _pointer = position;
    moveDragged();
    hover(targetAt(position));
    // The listeners may have changed what lies there.
    return targetAt(position);
}

void Stage::hover(DisplayObject* target) {
    // The path runs from the target up to the root, so its front alone tells whether the target is
    // the same.
    if (!_hovered.empty() && _hovered.front().refersTo(target))
        return;
    std::vector<Ref<DisplayObject>> path;
    for (DisplayObject* object = target; object; object = object->parent())
        path.emplace_back(object);
    std::vector<Ref<DisplayObject>> former;
    // The new path is stored before any event goes out, so a listener that causes more pointer
    // input compares with it. Locking keeps the former objects alive meanwhile; those already gone
    // become null and are skipped.
    for (const Weak<DisplayObject>& observed : std::exchange(_hovered, {path.begin(), path.end()}))
        former.push_back(observed.lock());

    // Only objects on one of the two paths hear of it: moving from A to B inside the same parent
    // rolls out of A and over B, and the parent hears nothing.
    const auto roll = [this](const auto& objects, const auto& unchanged, const char* type) {
        for (const Ref<DisplayObject>& object : objects) {
            if (object && std::find(unchanged.begin(), unchanged.end(), object) == unchanged.end())
                object->dispatchEvent(MouseEvent(type, _pointer, {}));
        }
    };
    if (!former.empty() && former.front())
        send(*former.front(), MouseEvent::MOUSE_OUT, _isPressed ? TouchEvent::TOUCH_OUT : nullptr);
    roll(former, path, MouseEvent::ROLL_OUT);
    roll(path, former, MouseEvent::ROLL_OVER);
    send(*target, MouseEvent::MOUSE_OVER, _isPressed ? TouchEvent::TOUCH_OVER : nullptr);
}

void Stage::moveDragged() {
    const Ref<Sprite> sprite = _drag.sprite.lock();
    // Without a parent the sprite stays put, but the drag is kept and goes on once it has one.
    if (!sprite || !sprite->parent())
        return;
    // The offset is in stage coordinates, so it is added before the conversion. A sprite grabbed
    // 10 to the right of its origin has -10: with the pointer at 150, its origin goes to 140.
    QPointF position = sprite->parent()->globalToLocal(_pointer + _drag.offset);
    if (_drag.limits) {
        // A rectangle of negative width or height would give std::clamp a lower bound above the
        // upper one, which it does not allow.
        const QRectF limits = _drag.limits->normalized();
        position = {std::clamp(position.x(), limits.left(), limits.right()),
                    std::clamp(position.y(), limits.top(), limits.bottom())};
    }
    sprite->setPosition(position);
}

void Stage::send(DisplayObject& target, const char* mouseType, const char* touchType) const {
    // Touch goes before mouse. The id counts presses, and is sent as 1 while there has been none.
    if (touchType)
        target.dispatchEvent(TouchEvent(touchType, _pointer, std::max(1, _touchPointId)));
    MouseEvent event(mouseType, _pointer);
    event.setButtonDown(_isPressed);
    target.dispatchEvent(event);
}

bool Stage::keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    return sendKey(KeyboardEvent::KEY_DOWN, key, text, modifiers);
}

bool Stage::keyUp(int key, Qt::KeyboardModifiers modifiers) {
    return sendKey(KeyboardEvent::KEY_UP, key, {}, modifiers);
}

// Escape is sent as the Back key, without text. Keys go to the stage when nothing has the focus.
bool Stage::sendKey(const char* type, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    const bool isBack = key == Qt::Key_Escape;
    DisplayObject* target = _focus ? _focus.get() : this;
    return target->dispatchEvent(
        KeyboardEvent(type, isBack ? Qt::Key_Back : key, isBack ? QString() : text, modifiers));
}

void Stage::inputMethod(const QString& commit, const QString& preedit) {
    // Unlike keys, composed text is dropped when nothing has the focus.
    if (_focus)
        _focus->dispatchEvent(InputMethodEvent(commit, preedit));
}

}  // namespace tidewheel::inline runtime
