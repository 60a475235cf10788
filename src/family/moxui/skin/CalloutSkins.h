#pragma once

// The looks of the parents' callouts and their arrows. The drawing itself is the toolkit's.

#include "toolkit/controls/Image.h"
#include "toolkit/skins/CalloutSkin.h"

namespace tidewheel::moxui {

class ProfileCalloutArrow : public toolkit::CalloutArrow {
public:
    ProfileCalloutArrow();
};

// The profile chooser's: outlined, with art behind the slots.
class ProfileCalloutSkin : public toolkit::CalloutSkin {
public:
    ProfileCalloutSkin();

protected:
    Ref<toolkit::CalloutArrow> createArrow() const override { return make<ProfileCalloutArrow>(); }
    void createBackgroundArt() override;
    void layOut(QSizeF size) override;

    QString _backgroundClass;

private:
    Ref<toolkit::Image> _background;
};

// Keeps the arrow's band, but shows no arrow in it.
class ArrowlessCalloutSkin : public toolkit::CalloutSkin {
protected:
    using CalloutSkin::CalloutSkin;

    void createChildren() override;
};

class CalloutArrowPhone : public toolkit::CalloutArrow {
public:
    CalloutArrowPhone();
};

// It opens in the middle of the screen, where an arrow would point at nothing.
class CalloutSkinPhone : public ArrowlessCalloutSkin {
public:
    CalloutSkinPhone();

protected:
    Ref<toolkit::CalloutArrow> createArrow() const override { return make<CalloutArrowPhone>(); }
};

class CalloutPopupSkin : public ArrowlessCalloutSkin {
public:
    CalloutPopupSkin();
};

}  // namespace tidewheel::moxui
