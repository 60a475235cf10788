/*
 * Builds buttons from a picture, an avatar and a one-line name, and places them by fixed offsets.
 * The shared base makes the parts and takes the button's measured size from the picture. Each
 * skin's layOut() replaces the standard one without calling it, so it has to see to the focus ring
 * and the label itself.
 */
#include "family/moxui/skin/ProfileButtonSkins.h"

#include "family/moxui/skin/SkinArt.h"
#include "family/moxui/skin/Theme.h"

namespace tidewheel::moxui {

using namespace toolkit;

ProfileButtonSkinBase::ProfileButtonSkinBase(QString picture, AvatarImage::Frame frame)
    : _picture(std::move(picture)), _frame(frame) {
    // The background picture already draws the button, so the standard face gets art that draws
    // nothing.
    _upArt = SkinArt::EmptyDummyBorder;
}

void ProfileButtonSkinBase::createChildren() {
    _background = addPart<Image>("background", _picture);
    StandardButtonSkin::createChildren();
    _label->setMaxDisplayedLines(1);
    _avatar = addPart<AvatarImage>(AVATAR_IMG, _frame);
}

void ProfileButtonSkinBase::placeLabel(Label& label, double top) const {
    constexpr double MARGIN = 4;
    label.setStyle(Style::TEXT_ALIGN, "center");
    // A button 200 wide gives the label a width of 192, starting at 4.
    label.place({MARGIN, top, width() - 2 * MARGIN, label.preferredSize().height()});
}

ProfileButtonSkin::ProfileButtonSkin()
    : ProfileButtonSkinBase("parent/art/profile_button.svg", AvatarImage::Frame::None) {}

void ProfileButtonSkin::layOut(QSizeF size) {
    _focusRing->follow(*this);
    _avatar->place(QPointF(16, 3));
    placeLabel(*_label, size.height() - 25);
}

ProfileButtonPhoneSkin::ProfileButtonPhoneSkin()
    : ProfileButtonSkinBase("parent/art/profile_button_phone.svg", AvatarImage::Frame::None) {}

void ProfileButtonPhoneSkin::createChildren() {
    ProfileButtonSkinBase::createChildren();
    _background->setLayoutScale(PHONE_SCALE);
}

void ProfileButtonPhoneSkin::layOut(QSizeF size) {
    _focusRing->follow(*this);
    _avatar->place(QPointF(29, 3));
    placeLabel(*_label, size.height() - 50);
}

TrackingProfileButtonSkin::TrackingProfileButtonSkin()
    : ProfileButtonSkinBase("parent/art/tracking_profile_button.svg", AvatarImage::Frame::Shown) {}

void TrackingProfileButtonSkin::createChildren() {
    ProfileButtonSkinBase::createChildren();
    _birthday = addPart<Label>(DOB_LABEL_DISPLAY);
    _birthday->setStyleName("birthdayTxt");
}

void TrackingProfileButtonSkin::layOut(QSizeF size) {
    _focusRing->follow(*this);
    // The picture stands on the bottom edge: one 180 high in a button 200 high starts at 20.
    _background->place(QPointF(0, size.height() - _background->height()));
    // Centred, and raised 14 above the top edge: an avatar 100 wide in a button 160 wide starts at
    // x 30.
    _avatar->place(QPointF((size.width() - _avatar->width()) / 2, -14));
    placeLabel(*_label, 117);
    placeLabel(*_birthday, 150);
}

}  // namespace tidewheel::moxui
