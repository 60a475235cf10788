#pragma once

// The skins of the buttons that show the current child. The host fills the parts; the skin only places them.

#include "family/moxui/parent/component/AvatarImage.h"
#include "toolkit/skins/ButtonSkins.h"

namespace tidewheel::moxui {

// A picture, the child's avatar over it, and the name as the label.
class ProfileButtonSkinBase : public toolkit::StandardButtonSkin {
public:
    // The skin part: `skinPart<AvatarImage>(ProfileButtonSkin::AVATAR_IMG)`.
    static constexpr auto AVATAR_IMG = "avatarImg";

protected:
    ProfileButtonSkinBase(QString picture, AvatarImage::Frame frame);

    void createChildren() override;
    QSizeF measure() override { return _background->layoutSize(); }
    // Centres a one-line label, with its top at `top`.
    void placeLabel(toolkit::Label& label, double top) const;

    Ref<toolkit::Image> _background;
    Ref<AvatarImage> _avatar;

private:
    QString _picture;
    AvatarImage::Frame _frame;
};

class ProfileButtonSkin : public ProfileButtonSkinBase {
public:
    ProfileButtonSkin();

protected:
    void layOut(QSizeF size) override;
};

class ProfileButtonPhoneSkin : public ProfileButtonSkinBase {
public:
    ProfileButtonPhoneSkin();

protected:
    void createChildren() override;
    void layOut(QSizeF size) override;
};

// Beside the progress board: a framed avatar, the name, and the birthday.
class TrackingProfileButtonSkin : public ProfileButtonSkinBase {
public:
    // A Label.
    static constexpr auto DOB_LABEL_DISPLAY = "dobLabelDisplay";

    TrackingProfileButtonSkin();

protected:
    void createChildren() override;
    void layOut(QSizeF size) override;

private:
    Ref<toolkit::Label> _birthday;
};

}  // namespace tidewheel::moxui
