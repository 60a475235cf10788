#pragma once

// A bubble that opens beside its owner and points at it, and the button that opens one.
//
// A callout is not modal. It closes at a press outside it, which still reaches what lies beneath, and when its owner
// leaves the stage. The close event is sent at once, and the bubble then fades.

#include "toolkit/PopUpManager.h"
#include "toolkit/controls/Button.h"

namespace tidewheel::toolkit {

enum class ArrowDirection { None, Up, Down, Left, Right };

// Where a callout lies along one axis: beside its owner, or lined up with it.
enum class CalloutPosition { Auto, Before, Start, Middle, End, After };

class Callout : public PopUpContainer {
public:
    // Sent by the skin when a change of its state has played out.
    static constexpr auto STATE_CHANGE_COMPLETE = "stateChangeComplete";

    Callout();

    // It moves to the owner's other side if there is no room, and always stays on the screen.
    void setHorizontalPosition(CalloutPosition position) { _horizontalPosition = position; }
    void setVerticalPosition(CalloutPosition position) { _verticalPosition = position; }
    ArrowDirection arrowDirection() const { return _arrowDirection; }
    // The point of the owner that the arrow aims at, in the callout's own coordinates.
    QPointF arrowTarget() const { return ownerArea().center() - layoutPosition(); }
    // Until it next opens, it stays there whatever its size. Otherwise it follows its owner when it is resized.
    void moveTo(QPointF position);

    bool isOpen() const override { return _isOpen; }
    void open(Component* owner, Modality modality = Modality::Modeless) override;
    void close(bool commit = false, Ref<Object> data = nullptr) override;
    void updatePopUpPosition() override;

protected:
    Ref<Skin> createStandardSkin() const override;
    void skinAttached() override;
    // "normal" or "disabled" while it is open, else "closed".
    QString skinState() const override;
    void layOut(QSizeF size) override;

private:
    QRectF ownerArea() const;
    ArrowDirection chooseArrowDirection() const;
    void followOwner();
    void onPress(const Event& event);
    void onOwnerRemoved();
    void endOpening(bool commit, Ref<Object> data);

    CalloutPosition _horizontalPosition = CalloutPosition::Auto;
    CalloutPosition _verticalPosition = CalloutPosition::Auto;
    ArrowDirection _arrowDirection = ArrowDirection::None;
    bool _isOpen = false;
    bool _followsOwner = true;
};

// Opens its callout at a press and closes it at the next. Sends Event::OPEN and Event::CLOSE.
class CalloutButton : public Button {
public:
    explicit CalloutButton(QString label = {});

    // Null for none.
    void setCalloutContent(Component* content);
    // Null until it first opens; it is kept from then on.
    Callout* callout() const { return _callout; }
    void setHorizontalPosition(CalloutPosition position) { _horizontalPosition = position; }
    void setVerticalPosition(CalloutPosition position) { _verticalPosition = position; }

    bool isDropDownOpen() const { return _isDropDownOpen; }
    virtual void openDropDown();
    void closeDropDown();

protected:
    // Override it to decide whether a press opens the callout.
    void onPress() override;
    // Called once, before the callout first opens: the place to give it a style name.
    virtual void calloutCreated(Callout&) {}

private:
    void onCalloutClosed();

    Ref<Callout> _callout;
    Ref<Component> _content;
    CalloutPosition _horizontalPosition = CalloutPosition::Auto;
    CalloutPosition _verticalPosition = CalloutPosition::Auto;
    bool _isDropDownOpen = false;
};

}  // namespace tidewheel::toolkit
