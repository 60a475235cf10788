/*
 * Lays items end to end on a sprite and scrolls that sprite under a mask. A press starts a drag,
 * moves shift the sprite, and the release leaves its last speed to a timer, which lets the list
 * glide, draws it back from beyond its ends and fades the scroll bar. Item taps run alongside: the
 * timer shows a held item as pressed, and a release over it selects it. The bar's opacity also
 * tells whether the list is at rest, and taps count only at 0. initialize() must come before items
 * are added, since it makes the sprite they go on.
 */
#include "framework/shared/display/TouchList.h"

#include "stage/display/Stage.h"

#include <cmath>

namespace tidewheel::games::shared {

namespace {

constexpr double TICK_MILLISECONDS = 33;
constexpr double DEFAULT_SCROLL_RATIO = 26;
constexpr double BAR_THICKNESS = 5;
// Opacity is counted in whole tenths, so that the tests for 0 are exact.
constexpr int OPAQUE = 10;
constexpr int MAX_TAP_DELAY_TICKS = 5;

Ref<DisplayObject> rectangle(double width, double height) {
    const auto shape = make<Shape>();
    shape->graphics().beginFill(0);
    shape->graphics().drawRect(0, 0, width, height);
    return shape;
}

// The mouse is pointer 0.
int pointerOf(const Event& event) {
    const auto* touch = dynamic_cast<const TouchEvent*>(&event);
    return touch ? touch->touchPointId() : 0;
}

// Searches from the back, so among several matches the last item wins. Null means no match.
template <class Items, class Test>
TouchList::Item* lastWhere(const Items& items, Test test) {
    const auto found = std::find_if(items.rbegin(), items.rend(), test);
    return found == items.rend() ? nullptr : found->get();
}

}  // namespace

TouchList::TouchList(double width, double height, Orientation orientation, TouchListOptions options)
    : _size(width, height), _orientation(orientation), _options(std::move(options)) {
    if (_options.scrollRatio == 0)
        _options.scrollRatio = DEFAULT_SCROLL_RATIO;
    if (!_options.createMask)
        _options.createMask = rectangle;
}

void TouchList::initialize() {
    // On the first call there is no list yet and this returns at once; on later ones it takes the
    // old items off before the sprite is replaced.
    removeAllListItems();
    removeChildren();
    _selectedItems.clear();
    addEventListener(pressType(), this, &TouchList::onPress);
    if (!_listTimer)
        _listTimer = make<timer::ManagedTimer>(TICK_MILLISECONDS);
    _listTimer->addEventListener(TimerEvent::TIMER, this, &TouchList::onListTimer);
    _listTimer->start();

    _list = make<Sprite>();
    addChild(_list);
    const Ref<DisplayObject> mask = _options.createMask(_size.width(), _size.height());
    addChild(mask);
    setMask(mask);
    // Comes last, so the bar lies above the list.
    createScrollBar();
}

void TouchList::destroy() {
    if (const auto timer = std::move(_listTimer))
        timer->stop();
    removeEventListeners(this);
    stopHearingDrag();
    // Needs the list and the bar, so it must run before they are let go below.
    removeAllListItems(true);
    _selectedItems.clear();
    setMask(nullptr);
    removeChildren();
    listMoveCallBack = {};
    _list = _scrollBar = nullptr;
}

void TouchList::place(DisplayObject& object, double position) const {
    if (_orientation == VERTICAL)
        object.setY(position);
    else
        object.setX(position);
}

void TouchList::addListItemAt(Item* renderer, int position) {
    // Positions out of range go to the nearer end: -1 becomes 0, and 99 in a list of three becomes
    // 3.
    position = std::clamp(position, 0, nbItems());
    // layOut() goes by this recorded size, not by the width and height of the moment.
    renderer->setItemSize({renderer->width(), renderer->height()});
    // The same index is used in both places, so items and children stay in step.
    _items.emplace(_items.begin() + position, renderer);
    _list->addChildAt(renderer, position);
    layOut();
    if (renderer->isActivated()) {
        renderer->activate();
        renderer->addEventListener(pressType(), this, &TouchList::onItemPress);
        renderer->addEventListener(releaseType(), this, &TouchList::onItemSelected);
    }
    // Selection is kept by id, so an item whose id was selected before it was added shows it now.
    renderer->setHighlighted(isSelected(renderer->id()));
}

void TouchList::layOut() {
    _contentLength = 0;
    for (const Ref<Item>& item : _items) {
        // The margin goes between items, not before the first. Three items of 100 with a margin of
        // 10 lie at 0, 110 and 220, and the content is 320 long.
        if (_contentLength > 0)
            _contentLength += _options.margin;
        place(*item, _contentLength);
        _contentLength += along(item->itemSize());
    }
    // The thumb depends on the content's length, so it is drawn anew.
    createScrollBar();
}

void TouchList::createScrollBar() {
    removeChild(_scrollBar);
    _scrollBar = make<Sprite>();
    addChild(_scrollBar);
    const bool isVertical = _orientation == VERTICAL;
    _scrollBar->setPosition(isVertical ? QPointF(_size.width() - BAR_THICKNESS, 0)
                                       : QPointF(0, _size.height() - BAR_THICKNESS));

    // A negative end position means that there is something to scroll to, and the bar starts
    // hidden. Otherwise no thumb is drawn, but the count starts at full, and items take taps once
    // the timer has brought it down to 0.
    _barOpacityTenths = endPosition() < 0 ? 0 : OPAQUE;
    _scrollBar->setAlpha(double(_barOpacityTenths) / OPAQUE);
    if (endPosition() >= 0)
        return;
    const QSizeF thumb = isVertical ? QSizeF(BAR_THICKNESS, thumbLength()) : QSizeF(thumbLength(), BAR_THICKNESS);
    _scrollBar->graphics().beginFill(0x505050, 0.8);
    _scrollBar->graphics().drawRoundRect(0, 0, thumb.width(), thumb.height(), BAR_THICKNESS);
}

TouchList::Item* TouchList::getItemById(const QString& id) const {
    return lastWhere(_items, [&](const Ref<Item>& item) { return item->id() == id; });
}

TouchList::Item* TouchList::getListItemByDataProperty(const Value& value, const QString& name) const {
    return lastWhere(_items, [&](const Ref<Item>& item) {
        return !item->data().isNothing() && item->data()[name].looselyEquals(value);
    });
}

Ref<TouchList::Item> TouchList::removeListItem(Item* renderer) {
    // Holds the item, as erasing it may drop the last other reference. An item that is not in the
    // list gives null and is left untouched.
    const Ref<Item> item = renderer;
    if (std::erase_if(_items, [&](const Ref<Item>& other) { return other.get() == renderer; }) == 0)
        return nullptr;
    detach(*item);
    item->destroy();
    layOut();
    return item;
}

void TouchList::removeAllListItems(bool destroyItems) {
    if (!_list)
        return;
    _drag.isScrolling = false;
    _contentLength = 0;
    place(*_list, 0);
    place(*_scrollBar, 0);
    for (const Ref<Item>& item : std::exchange(_items, {})) {
        detach(*item);
        if (destroyItems)
            item->destroy();
    }
}

void TouchList::detach(Item& item) {
    // The timer and release() would otherwise go on to act on an item that has left the list.
    // _isTapped may be true only while _tapItem is set.
    if (_tapItem.get() == &item) {
        _tapItem.reset();
        _tapDelayTicks.reset();
        _isTapped = false;
    }
    item.removeEventListeners(this);
    _list->removeChild(&item);
}

void TouchList::setSelected(const QString& id, bool selected) {
    // Removed first in either case, so an id is stored at most once. It is stored even if no item
    // has it yet.
    _selectedItems.removeAll(id);
    if (selected)
        _selectedItems.append(id);
    if (Item* item = getItemById(id))
        item->setHighlighted(selected);
}

void TouchList::deselectAllItems() {
    _selectedItems.clear();
    for (const Ref<Item>& item : _items)
        item->setHighlighted(false);
}

void TouchList::gotoItem(const QString& id) {
    const Item* item = getItemById(id);
    if (!item)
        return;
    // Moves by playing a drag. With the list at -50 and the item at 220, the displacement is -220
    // + 50 = -170 and the list goes to -220. Ending the scroll here, with no glide speed, leaves
    // it to settle() to draw the list back if that lies beyond the end.
    startDragList(along(_list->position()));
    userMove(-std::trunc(along(item->position())));
    _drag.isScrolling = false;
}

const char* TouchList::pressType() const {
    return _options.useTouchEvent ? TouchEvent::TOUCH_BEGIN : MouseEvent::MOUSE_DOWN;
}

const char* TouchList::releaseType() const {
    return _options.useTouchEvent ? TouchEvent::TOUCH_END : MouseEvent::MOUSE_UP;
}

bool TouchList::isHeldPointer(const Event& event) const {
    return _heldPointer == pointerOf(event);
}

void TouchList::onPress(const PointerEvent& press) {
    // One pointer drags at a time; a second finger is ignored until the first is released.
    if (_heldPointer)
        return;
    const bool isTouch = _options.useTouchEvent;
    if (!isTouch)
        press.stopImmediatePropagation();
    _heldPointer = pointerOf(press);

    EventDispatcher* source = _options.dragOutside && stage() ? static_cast<EventDispatcher*>(stage()) : this;
    // Remembered because stage() may give something else by the time the listeners are removed.
    _dragSource = source;
    _dragListeners = {
        source->addEventListener(isTouch ? TouchEvent::TOUCH_MOVE : MouseEvent::MOUSE_MOVE, this, &TouchList::onMove),
        source->addEventListener(releaseType(), this, &TouchList::onRelease)};
    // Unlike a touch-out, a roll-out does not come when the pointer merely passes from one item to the next.
    if (!_options.dragOutside)
        _dragListeners.push_back(addEventListener(MouseEvent::ROLL_OUT, this, [this] { release(); }));
    startDragList(along(globalToLocal(press.stagePosition())));
}

void TouchList::onMove(const PointerEvent& move) {
    if (isHeldPointer(move))
        userMove(along(globalToLocal(move.stagePosition())));
}

void TouchList::onRelease(const Event& event) {
    if (isHeldPointer(event))
        release();
}

// An item's release handler has already run, since the event bubbles from the item to the list or
// the stage. It needs the held pointer that is forgotten here.
void TouchList::release() {
    stopHearingDrag();
    _tapDelayTicks.reset();
    if (std::exchange(_isTapped, false))
        _tapItem->unselectItem();
    // The last step of a real scroll becomes the speed per tick; a press that never turned into a
    // scroll gives no glide.
    if (std::exchange(_drag.isScrolling, false))
        _glideSpeed = _drag.lastChange;
}

void TouchList::stopHearingDrag() {
    _heldPointer.reset();
    if (const auto source = _dragSource.lock()) {
        for (const ListenerId& listener : std::exchange(_dragListeners, {}))
            source->removeEventListener(listener);
    }
}

void TouchList::startDragList(double position) {
    _glideSpeed = 0;
    _drag = {.firstPosition = position, .lastPosition = position, .contentPosition = along(_list->position())};
}

void TouchList::userMove(double position) {
    const double displacement = position - _drag.firstPosition;
    _drag.lastChange = position - std::exchange(_drag.lastPosition, position);
    // Once past the threshold, a drag stays a scroll even if the pointer comes back. With a ratio
    // of 26, a move of 26 is still a tap and one of 27 scrolls.
    _drag.isScrolling |= std::abs(displacement) > _options.scrollRatio;
    if (!_drag.isScrolling)
        return;

    const double wanted = _drag.contentPosition + displacement;
    const double within = std::clamp(wanted, std::min(0.0, endPosition()), 0.0);
    // Beyond an end the list follows by the square root of the excess. Wanted at 49, it goes to 7;
    // with the end at -200 and wanted at -216, it goes to -204. Within the ends the excess is 0
    // and it follows exactly.
    place(*_list, within + std::copysign(std::sqrt(std::abs(wanted - within)), wanted - within));
    cancelTap();
    // Called through a copy, because the callback may replace or clear the member while it runs,
    // as destroy() does.
    if (const auto callback = listMoveCallBack)
        callback(*this, _drag.lastChange);
}

void TouchList::cancelTap() {
    _tapDelayTicks.reset();
    if (_tapItem)
        _tapItem->unselectItem();
}

void TouchList::onItemPress(const Event& press) {
    // This runs before onPress() as the press bubbles up, so for the first pointer nothing is held
    // yet.
    if (_heldPointer && !isHeldPointer(press))
        return;
    cancelTap();
    _tapItem = as<Item>(press.currentTarget());
    // A press while the bar still shows is there to catch a moving list, so it does not count
    // towards a tap.
    if (_barOpacityTenths == 0)
        _tapDelayTicks = 0;
}

void TouchList::onItemSelected(const Event& event) {
    if (!isHeldPointer(event))
        return;
    // The local reference keeps the item alive if a listener removes it from the list.
    const Ref<Item> item = _tapItem = as<Item>(event.currentTarget());
    if (_barOpacityTenths > 0)
        return;
    _tapDelayTicks.reset();
    item->selectItem(false);
    dispatchEvent(ListItemEvent(ListItemEvent::ITEM_SELECTED, item));
}

void TouchList::onListTimer() {
    // Counts from 0 and fires on the sixth tick, about 6 * 33 = 198 ms after the press. Scrolling
    // or releasing earlier resets the count, so a short touch never shows the item as held.
    if (_tapDelayTicks && ++*_tapDelayTicks > MAX_TAP_DELAY_TICKS) {
        _tapDelayTicks.reset();
        _isTapped = true;
        _tapItem->selectItem(true);
    }
    if (!_list)
        return;
    // While a drag scrolls, the pointer alone decides the position.
    if (!_drag.isScrolling)
        settle();
    updateScrollBar();
}

// One tick of coming back from beyond an end, or of gliding.
void TouchList::settle() {
    double position = along(_list->position());
    const double end = std::min(0.0, endPosition());
    // A glide ends as soon as it passes an end or slows to 1 per tick.
    if (position > 0 || position < end || std::abs(_glideSpeed) <= 1)
        _glideSpeed = 0;

    // Beyond the start, 30% of the distance is left after each tick: 40, 12, 3.6, 1.08, then 0.
    // Beyond the far end a tenth of the gap closes per tick, so with the end at -200 a list at
    // -220 goes to -218, and it snaps once the gap is 1 or less. Content shorter than the view
    // returns to 0 by a fifth per tick.
    if (position > 0)
        position = position * 0.3 < 1 ? 0 : position * 0.3;
    else if (position < end && endPosition() <= 0)
        position = end - position > 1 ? position + (end - position) * 0.1 : end;
    else if (position < end)
        position = position * 0.8 > -1 ? 0 : position * 0.8;

    place(*_list, position + _glideSpeed);
    _glideSpeed *= 0.9;
}

void TouchList::updateScrollBar() {
    const bool isMoving = _drag.isScrolling || _glideSpeed != 0;
    // Ten ticks lead from hidden to full or back, so items take taps again about a third of a
    // second after the list stops.
    _barOpacityTenths = std::clamp(_barOpacityTenths + (isMoving ? 1 : -1), 0, OPAQUE);
    _scrollBar->setAlpha(double(_barOpacityTenths) / OPAQUE);
    if (endPosition() >= 0)
        return;
    const double track = along(_size);
    // The clamp keeps the thumb on its track while the list is pulled beyond an end. With a track
    // of 400 and content of 1000, a list at -300 puts the thumb at 120.
    place(*_scrollBar, std::clamp(track * -along(_list->position()) / _contentLength, 0.0, track - thumbLength()));
}

}  // namespace tidewheel::games::shared
