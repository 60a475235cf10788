/*
 * Places a pop-up beside its owner, on a side with enough room, and closes it on a press
 * elsewhere. However it closes, endOpening() does the work once. Closing only changes the skin
 * state; the manager lets go of the callout when the skin reports that the change is complete, so
 * a closed callout may still be showing. CalloutButton creates its callout at the first opening
 * and learns of its end from the CLOSE event.
 */
#include "toolkit/controls/Callout.h"

#include "stage/display/Stage.h"
#include "toolkit/Application.h"
#include "toolkit/skins/CalloutSkin.h"

#include <QMap>

namespace tidewheel::toolkit {
namespace {

constexpr double SCREEN_MARGIN = 8;
// What the arrow adds to a callout that was measured without one.
constexpr double ARROW_ALLOWANCE = 20;

// These two put the callout outside the owner's extent on that axis; the other positions let them
// overlap.
bool isBeside(CalloutPosition position) {
    return position == CalloutPosition::Before || position == CalloutPosition::After;
}

// For an owner from 100 to 200 and a length of 60, Before gives 40, Start 100, End 140 and After
// 200; the rest are centred at 120. On a screen 240 long, After is pulled back to 172. The margin
// at the start is applied last, so a callout too long for the screen begins at 8.
double startAlong(CalloutPosition position, double ownerStart, double ownerEnd, double length, double screenLength) {
    double start = (ownerStart + ownerEnd - length) / 2;
    if (position == CalloutPosition::Before || position == CalloutPosition::End)
        start = (position == CalloutPosition::Before ? ownerStart : ownerEnd) - length;
    else if (position == CalloutPosition::Start || position == CalloutPosition::After)
        start = position == CalloutPosition::Start ? ownerStart : ownerEnd;
    return std::round(std::max(SCREEN_MARGIN, std::min(start, screenLength - length - SCREEN_MARGIN)));
}

// The container counts as within itself. A null target, or one that is no display object, lies in
// nothing.
bool liesWithin(const EventDispatcher* target, const DisplayObject* container) {
    for (const auto* object = dynamic_cast<const DisplayObject*>(target); object; object = object->parent()) {
        if (object == container)
            return true;
    }
    return false;
}

}  // namespace

Callout::Callout() {
    addStyleKind("Callout");
    // The back key, for one, has the manager remove it behind its back.
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this] { endOpening(false, nullptr); });
}

void Callout::open(Component* owner, Modality modality) {
    if (std::exchange(_isOpen, true))
        return;
    PopUpManager& manager = PopUpManager::instance();
    _followsOwner = true;
    setOwner(owner);
    setMouseChildren(true);
    invalidateSkinState();
    // Reopened before its closing change was complete, the callout is still with the manager and
    // needs only to come forward.
    if (manager.isOpen(this))
        manager.bringToFront(this);
    else
        manager.addPopUp(this, owner, modality);
    updatePopUpPosition();

    owner->addEventListener(Event::REMOVED_FROM_STAGE, this, &Callout::onOwnerRemoved);
    if (stage()) {
        // The capturing listener sees a press on its way down to the target. The plain one also
        // gets bubbling presses, which onPress() ignores.
        for (const bool capture : {true, false})
            stage()->addEventListener(MouseEvent::MOUSE_DOWN, this, &Callout::onPress, {.capture = capture});
    }
    dispatchEvent(PopUpEvent(Event::OPEN));
}

void Callout::close(bool commit, Ref<Object> data) {
    endOpening(commit, std::move(data));
}

void Callout::endOpening(bool commit, Ref<Object> data) {
    // Clearing the flag first makes this run once per opening, even when removal from the stage
    // follows a close() or a listener closes the callout again.
    if (!std::exchange(_isOpen, false))
        return;
    if (stage()) {
        stage()->removeEventListeners(this);
        // Keyboard input must not go on to a field inside a closed callout.
        if (liesWithin(stage()->focus(), this))
            clearFocus();
    }
    if (const Ref<Component> opener = owner())
        opener->removeEventListener(Event::REMOVED_FROM_STAGE, this, &Callout::onOwnerRemoved);
    // While the closing change runs, the contents no longer react to the mouse; open() turns this
    // back on.
    setMouseChildren(false);
    invalidateSkinState();
    dispatchEvent(PopUpEvent(Event::CLOSE, commit, std::move(data)));
}

void Callout::onOwnerRemoved() {
    close();
    // With its owner gone, the callout does not wait for the skin to finish closing.
    PopUpManager::instance().removePopUp(this);
}

void Callout::onPress(const Event& event) {
    // On its way back up, the press that opened the callout must not close it.
    const bool isOutside = !liesWithin(event.target(), this) && !liesWithin(event.target(), owner());
    if (isOutside && event.phase() != Event::Phase::Bubbling)
        close();
}

// The owner's corners go through global coordinates into those of the pop-up layer. Without an
// owner the area is empty.
QRectF Callout::ownerArea() const {
    const Ref<Component> opener = owner();
    if (!opener)
        return {};
    const Component& layer = TopLevel::instance().popUpLayer();
    return {layer.globalToLocal(opener->localToGlobal({0, 0})),
            layer.globalToLocal(opener->localToGlobal(opener->area().bottomRight()))};
}

ArrowDirection Callout::chooseArrowDirection() const {
    using enum ArrowDirection;
    using Position = CalloutPosition;
    // Directions in order of preference. The arrow points at the owner, so Up means that the
    // callout lies below. An explicit side is followed by its opposite, then by the axes left on
    // Auto: vertical After with horizontal Auto gives Up, Down, Left, Right.
    QList<ArrowDirection> wishes;
    if (isBeside(_verticalPosition))
        wishes = _verticalPosition == Position::After ? QList{Up, Down} : QList{Down, Up};
    else if (isBeside(_horizontalPosition))
        wishes = _horizontalPosition == Position::After ? QList{Left, Right} : QList{Right, Left};
    if (_verticalPosition == Position::Auto)
        wishes << Up << Down;
    if (_horizontalPosition == Position::Auto)
        wishes << Left << Right;

    const QRectF opener = ownerArea();
    const QRectF screen = TopLevel::instance().screen();
    // A preferred height of 100 needs 120 with the arrow, so 110 below the owner is too little for
    // Up.
    const QSizeF needed = preferredSize() + QSizeF(ARROW_ALLOWANCE, ARROW_ALLOWANCE);
    const QMap<ArrowDirection, bool> fits{{Up, screen.bottom() - opener.bottom() >= needed.height()},
                                          {Down, opener.top() >= needed.height()},
                                          {Left, screen.right() - opener.right() >= needed.width()},
                                          {Right, opener.left() >= needed.width()}};
    wishes.removeIf([&](ArrowDirection direction) { return !fits[direction]; });
    // If no side has room there is no arrow, and the callout may cover its owner.
    return wishes.value(0, None);
}

void Callout::updatePopUpPosition() {
    const auto pointArrow = [this](ArrowDirection direction) {
        _arrowDirection = direction;
        redrawSkin();
        validateNow();
    };
    // Measures without an arrow first, as chooseArrowDirection() adds the allowance itself. The
    // second call brings the size up to date, which followOwner() needs to place the callout.
    pointArrow(ArrowDirection::None);
    pointArrow(chooseArrowDirection());
    followOwner();
}

void Callout::followOwner() {
    using enum CalloutPosition;
    // The arrow overrides the position on its own axis only. With Up, the callout goes below the
    // owner and keeps its horizontal setting.
    const CalloutPosition horizontal = _arrowDirection == ArrowDirection::Left    ? After
                                       : _arrowDirection == ArrowDirection::Right ? Before
                                                                                  : _horizontalPosition;
    const CalloutPosition vertical = _arrowDirection == ArrowDirection::Up     ? After
                                     : _arrowDirection == ArrowDirection::Down ? Before
                                                                               : _verticalPosition;
    const QRectF opener = ownerArea();
    const QRectF screen = TopLevel::instance().screen();
    place(QPointF(startAlong(horizontal, opener.left(), opener.right(), width(), screen.width()),
                  startAlong(vertical, opener.top(), opener.bottom(), height(), screen.height())));
    skin()->invalidateLayout();
}

void Callout::moveTo(QPointF position) {
    // Otherwise the next layout would take the callout back to its owner. The following open()
    // sets this again.
    _followsOwner = false;
    place(position);
    if (skin())
        skin()->invalidateLayout();
}

void Callout::layOut(QSizeF size) {
    PopUpContainer::layOut(size);
    // A new size moves the callout but keeps the arrow direction chosen at opening.
    if (_isOpen && _followsOwner)
        followOwner();
}

Ref<Skin> Callout::createStandardSkin() const {
    return make<CalloutSkin>();
}

void Callout::skinAttached() {
    skin()->addEventListener(STATE_CHANGE_COMPLETE, this, [this] {
        // Other state changes complete as well, and the callout may have been reopened meanwhile;
        // only a closed one is removed.
        if (!_isOpen)
            PopUpManager::instance().removePopUp(this);
    });
}

QString Callout::skinState() const {
    return _isOpen ? PopUpContainer::skinState() : "closed";
}

CalloutButton::CalloutButton(QString label) : Button(std::move(label)) {
    addStyleKind("CalloutButton");
}

void CalloutButton::setCalloutContent(Component* content) {
    // Before the first opening the content is only kept; openDropDown() hands it over when it
    // creates the callout.
    if (std::exchange(_content, content) == content || !_callout)
        return;
    if (content)
        _callout->setContent(content);
    else
        _callout->removeAllElements();
}

void CalloutButton::openDropDown() {
    if (std::exchange(_isDropDownOpen, true))
        return;
    if (!_callout) {
        _callout = make<Callout>();
        _callout->addEventListener(Event::CLOSE, this, &CalloutButton::onCalloutClosed);
        if (_content)
            _callout->setContent(_content);
        calloutCreated(*_callout);
    }
    // Copied at each opening, so a changed position takes effect the next time.
    _callout->setHorizontalPosition(_horizontalPosition);
    _callout->setVerticalPosition(_verticalPosition);
    _callout->open(this);
    dispatchEvent(Event(Event::OPEN));
}

void CalloutButton::closeDropDown() {
    // The open flag is left to onCalloutClosed(), which also hears of a callout closed by a press
    // elsewhere.
    if (_callout)
        _callout->close();
}

void CalloutButton::onPress() {
    // The callout ignores presses on its owner, so a press on the button while it is open arrives
    // here and closes it.
    if (_isDropDownOpen)
        closeDropDown();
    else
        openDropDown();
}

void CalloutButton::onCalloutClosed() {
    if (std::exchange(_isDropDownOpen, false))
        dispatchEvent(Event(Event::CLOSE));
}

}  // namespace tidewheel::toolkit
