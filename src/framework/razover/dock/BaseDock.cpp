/*
 * Moves a strip of renderers by one offset, driven by a frame listener that runs only while there
 * is movement. A press makes the strip follow the pointer; a release turns the last movement into
 * speed, and once friction has used that up the offset eases to its target. Changes in a renderer
 * lead to a new measuring of the ends, and each change of offset to a new layout by the subclass.
 */
#include "framework/razover/dock/BaseDock.h"

#include "stage/display/Stage.h"

#include <QLineF>

namespace tidewheel::razover {
namespace {

// Used when the strip is not narrower than the view area.
constexpr int END_MARGIN = 20;
// Under the view area, where presses still count.
constexpr int PRESS_BAND = 50;
// From here on a press is a drag and no longer holds its item.
constexpr double DRAG_DISTANCE = 10;
constexpr double FRICTION = 0.9;
constexpr double FRICTION_BEYOND_ENDS = FRICTION * 0.1;
constexpr double LEAST_SPEED = 0.01;
// The share of the remaining way that one frame covers.
constexpr double EASING = 0.2;

}  // namespace

void BaseDock::setFactory(Ref<IDockItemRendererFactory> factory) {
    if (const auto former = as<component::IDisposable>(std::exchange(_factory, std::move(factory))))
        former->dispose();
}

void BaseDock::setItems(Items items) {
    // The old renderers go back to the factory before the new ones are made. Without a factory no
    // renderers are made, so it has to be set first.
    disposeRenderers();
    _items = std::move(items);
    for (const auto& item : _items)
        addRenderer(item);
    if (_isStarted)
        layOut();
}

Sprite* BaseDock::view() {
    if (!_view) {
        _view = make<Sprite>();
        _view->setName("dock");
        // Fully transparent, but it gives the sprite an area to press between and below the items.
        // It is drawn once, with the view area of that moment.
        _view->graphics().beginFill(0, 0);
        _view->graphics().drawRect(_viewArea.x(), _viewArea.y(), _viewArea.width(), _viewArea.height() + PRESS_BAND);
    }
    return _view;
}

Ref<IDockItemRenderer> BaseDock::getItemRendererByItem(const IDockItemRendererData* item) const {
    for (const auto& renderer : _renderers) {
        if (renderer->data() == item)
            return renderer;
    }
    return nullptr;
}

void BaseDock::start() {
    _isStarted = true;
    view()->addEventListener(MouseEvent::MOUSE_DOWN, this, &BaseDock::onPress);
    internalStart();
    // Items set before the start have not been laid out by setItems().
    layOut();
}

void BaseDock::stop() {
    _isStarted = false;
    stopFollowing();
    view()->removeEventListener(MouseEvent::MOUSE_DOWN, this, &BaseDock::onPress);
    internalStop();
}

void BaseDock::scrollTo(const IDockItemRendererData* item) {
    const auto renderer = getItemRendererByItem(item);
    if (!renderer)
        return;
    // With any speed left, onFrame() would glide on instead of easing to the item.
    _speed = _speedBeforePress = 0;
    const double offset = centerPoint().x() - calculateWidth(renderer->index(), GAP) - renderer->width() / 2;
    // In a strip that fits, both ends are 0, so any offset but 0 completes at once.
    if (isBeyondEnds(offset)) {
        dispatchEvent(DockEvent(DockEvent::DOCK_SCROLLING_COMPLETED));
        return;
    }
    // First, so that a strip that is there already settles only once.
    startMoving();
    scroll(offset);
}

void BaseDock::scroll(double offset) {
    // The target keeps its last value within the ends, so the strip has somewhere to return to.
    if (isBeyondEnds(offset))
        return approach(offset);
    _targetOffset = offset;
    approachTarget();
}

void BaseDock::dispose() {
    // Must come before the factory is dropped, as each renderer is released to it.
    disposeRenderers();
    setFactory(nullptr);
    _longPressTimer->stop();
    _isStarted = false;
    stopFollowing();
    view()->removeEventListeners(this);
    internalDispose();
}

int BaseDock::calculateWidth(int index, int gap) const {
    int width = 0;
    for (int before = 0; before < index; ++before)
        width += int(_renderers.at(before)->width() + gap);
    return width;
}

void BaseDock::addRenderer(const Ref<IDockItemRendererData>& item) {
    if (!_factory)
        return;
    const auto renderer = _factory->create(item);
    renderer->setIndex(int(_renderers.size()));
    // This listener is the only way to measureStrip(), so margin and ends depend on renderers
    // announcing their size. It is added before decorating, so changes made by the decoration
    // count as well.
    renderer->addEventListener(DockItemRendererEvent::ITEM_RENDERER_CHANGED, this, &BaseDock::measureStrip);
    _renderers.push_back(renderer);
    addSleepable(renderer);
    decorateItemRenderer(*renderer);
}

void BaseDock::disposeRenderers() {
    _pressed.reset();
    while (!_renderers.empty()) {
        const auto renderer = _renderers.back();
        // Out of the list and no longer listened to before it is disposed, so that no layout or
        // measuring meets a half-disposed renderer.
        _renderers.pop_back();
        renderer->removeEventListeners(this);
        removeSleepable(renderer);
        renderer->view()->removeFromParent();
        renderer->dispose();
        if (_factory)
            _factory->release(*renderer);
    }
}

void BaseDock::measureStrip() {
    // The last gap does not count. Three items of 100 take 400: in an area of 1000, 600 are spare,
    // the margin is 300 and the offset stays 0. In an area of 300, spare is -100 and the offset
    // runs from 20 down to -140, where the strip ends 20 before the right edge.
    const double spare = _viewArea.width() - (calculateWidth(int(_renderers.size()), GAP) - GAP);
    const bool fits = spare > 0;
    _margin = fits ? int(spare / 2) : END_MARGIN;
    _startOffset = fits ? 0 : END_MARGIN;
    _endOffset = fits ? 0 : spare - 2 * END_MARGIN;
    layOut();
}

void BaseDock::layOut() {
    // A renderer that reaches the stage may change, and so start another layout inside this one.
    for (const auto& renderer : std::vector(_renderers))
        invalidateItemRendererLayout(*renderer);
}

void BaseDock::onPress(const MouseEvent& event) {
    _isFollowing = true;
    // The press halts a glide, but its speed is kept for the release to build on.
    _speedBeforePress = std::exchange(_speed, 0);
    _pressPoint = _lastSeenPoint = event.stagePosition();
    if (const auto renderer = rendererUnder(_view->globalToLocal(_pressPoint)))
        setPressed(renderer);
    Stage::instance().addEventListener(MouseEvent::MOUSE_UP, this, &BaseDock::onRelease);
    startMoving();
    _longPressTimer->addEventListener(TimerEvent::TIMER_COMPLETE, this, &BaseDock::onLongPress);
    _longPressTimer->start();
    dispatchEvent(DockEvent(DockEvent::DOCK_DRAGGING_STARTED));
}

void BaseDock::onRelease(const MouseEvent& event) {
    stopFollowing();
    const double carried = std::exchange(_speedBeforePress, 0);
    // A tap, which leaves the speed at 0. The limit is wider than DRAG_DISTANCE, but only counts
    // while followPointer() has not yet let go of the item.
    if (_pressed && QLineF(_pressPoint, event.stagePosition()).length() < MAX_CLICK_DISTANCE)
        return triggerPressed();
    // Adds the way since the last frame to the speed before the press: 6 carried and 4 moved give
    // 10 pixels a frame.
    _speed = carried + event.stageX() - _lastSeenPoint.x();
    setPressed(nullptr);
}

void BaseDock::onLongPress() {
    // The timer may fire after a drag or a release has let go of the item.
    if (!_pressed)
        return;
    stopFollowing();
    triggerPressed();
}

void BaseDock::stopFollowing() {
    _isFollowing = false;
    Stage::instance().removeEventListener(MouseEvent::MOUSE_UP, this, &BaseDock::onRelease);
}

Ref<IDockItemRenderer> BaseDock::rendererUnder(QPointF point) const {
    for (const auto& renderer : _renderers) {
        // Renderer positions are relative to the view area, the point to the view.
        if (renderer->rect().translated(_viewArea.topLeft()).contains(point))
            return renderer;
    }
    return nullptr;
}

void BaseDock::setPressed(Ref<IDockItemRenderer> renderer) {
    // The former item regains its full size before the new one shrinks, so at most one is scaled
    // down.
    if (const auto former = std::exchange(_pressed, renderer))
        scaleInPlace(*former, 1);
    if (renderer)
        scaleInPlace(*renderer, PRESSED_SCALE);
    layOut();
}

// Its centre stays where it is, and its neighbours on both sides make way alike.
void BaseDock::scaleInPlace(IDockItemRenderer& renderer, double scale) {
    const double before = renderer.width();
    renderer.setScale(scale, scale);
    // An item of 100 shrinks to 85, so the strip shifts by 7.5. Moving the target as well keeps
    // the easing from undoing the shift.
    const double shift = (before - renderer.width()) / 2;
    _targetOffset += shift;
    _offset += shift;
}

void BaseDock::triggerPressed() {
    // Sent while the item is still held, since its data is read from there.
    dispatchEvent(DockItemEvent(DockItemEvent::DOCK_ITEM_TRIGGERED, _pressed->data()));
    setPressed(nullptr);
}

void BaseDock::startMoving() {
    view()->addEventListener(Event::ENTER_FRAME, this, &BaseDock::onFrame);
}

void BaseDock::onFrame() {
    // The listener stays, so the movement resumes on waking.
    if (isSleeping())
        return;
    if (_isFollowing)
        followPointer();
    else if (_speed != 0)
        glide();
    else
        approachTarget();
}

void BaseDock::followPointer() {
    if (_pressed && QLineF(_pressPoint, _lastSeenPoint).length() >= DRAG_DISTANCE)
        setPressed(nullptr);
    const QPointF pointer = Stage::instance().pointerPosition();
    // Moves by the pointer's way since the last frame, not since the press, and drops fractions of
    // a pixel.
    scroll(std::trunc(_offset + pointer.x() - std::exchange(_lastSeenPoint, pointer).x()));
}

void BaseDock::glide() {
    _offset = std::trunc(_offset + _speed);
    // Beyond an end the target is that end, to which the strip eases back once the speed is 0.
    _targetOffset = std::clamp(_offset, _endOffset, _startOffset);
    // A speed of 10 falls to 9 within the ends, but to 0.9 beyond them.
    _speed *= isBeyondEnds(_offset) ? FRICTION_BEYOND_ENDS : FRICTION;
    if (std::abs(_speed) < LEAST_SPEED)
        _speed = 0;
    layOut();
}

void BaseDock::approach(double offset) {
    // Under the finger the strip goes all the way at once. Otherwise 100 pixels left become 80,
    // then 64.
    _offset += (offset - _offset) * (_isFollowing ? 1 : EASING);
    layOut();
}

void BaseDock::approachTarget() {
    approach(_targetOffset);
    // Within one pixel counts as arrived, as easing alone would only creep nearer. A held or
    // gliding strip never settles here.
    if (_isFollowing || _speed != 0 || std::abs(_offset - _targetOffset) > 1)
        return;
    view()->removeEventListener(Event::ENTER_FRAME, this, &BaseDock::onFrame);
    dispatchEvent(DockEvent(DockEvent::DOCK_SCROLLING_COMPLETED));
}

}  // namespace tidewheel::razover
