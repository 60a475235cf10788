/*
 * Stacks a picture on an optional frame, and lets the frame's artwork show the selection. The
 * frame is made in the constructor but measured and added in createChildren(), and setSelected()
 * only marks the properties, so the artwork changes in commitProperties().
 */
#include "family/moxui/parent/component/AvatarImage.h"

#include "family/moxui/skin/Theme.h"

namespace tidewheel::moxui {
namespace {

constexpr QPointF PICTURE_IN_FRAME(24, 18);

}

AvatarImage::AvatarImage(Frame frame)
    : _frame(frame == Frame::Shown ? make<toolkit::Image>(AVATAR_CONTAINER) : nullptr),
      _picture(make<toolkit::Image>()) {
    addStyleKind("AvatarImage");
}

void AvatarImage::createChildren() {
    Component::createChildren();
    if (_frame) {
        _frame->setName("frame");
        addChild(_frame);
        setSize(_frame->pictureSize().width(), _frame->pictureSize().height());
    }
    addChild(_picture);
    _isPhone = hasPhoneStyle(*this);
    if (_isPhone)
        setLayoutScale(PHONE_SCALE);
}

void AvatarImage::layOut(QSizeF size) {
    if (_frame) {
        _frame->place(QPointF((size.width() - _frame->width()) / 2, 0));
        // The picture follows the frame: with a control 150 wide and a frame 100 wide, the frame
        // starts at x 25 and the picture at 49, 18.
        _picture->place(_frame->layoutPosition() + PICTURE_IN_FRAME);
    } else if (_picture->picture()) {
        setSize(_picture->width(), _picture->height());
    }
}

void SelectableAvatarImage::setSelected(bool selected) {
    if (std::exchange(_selected, selected) != selected)
        invalidateProperties();
}

void SelectableAvatarImage::commitProperties() {
    AvatarImage::commitProperties();
    // The frame is never null here, because this class keeps the base's default of Frame::Shown.
    frame()->setSource(_selected ? AVATAR_SELECTED_CONTAINER : AVATAR_CONTAINER);
}

}  // namespace tidewheel::moxui
