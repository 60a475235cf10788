#pragma once

// The skins of the parents' buttons. Each names a face, the colour that it is drawn in, and its metrics.

#include "toolkit/skins/ButtonSkins.h"

namespace tidewheel::moxui {

// Takes other metrics on a phone, and tints its face if it knows the face's base colour.
class ParentButtonSkin : public toolkit::StandardButtonSkin {
protected:
    explicit ParentButtonSkin(const QString& art);

    void createChildren() override;
    void layOut(QSizeF size) override;
    virtual std::optional<QRgb> baseColor() const { return std::nullopt; }

    toolkit::ButtonMetrics _phoneMetrics;
};

// The button of the parents' area, tinted from the "baseColor" style.
class ButtonSkin : public ParentButtonSkin {
public:
    ButtonSkin();

protected:
    explicit ButtonSkin(const QString& art, QSizeF defaultSize);

    std::optional<QRgb> baseColor() const override;
};

// A ButtonSkin whose face has a colour of its own, and whose content starts at the left.
class FixedColorButtonSkin : public ButtonSkin {
protected:
    FixedColorButtonSkin(const QString& art, QRgb baseColor, QSizeF defaultSize);

    void createChildren() override;
    std::optional<QRgb> baseColor() const override { return _baseColor; }

private:
    QRgb _baseColor;
};

class CalloutButtonSkin : public FixedColorButtonSkin {
public:
    CalloutButtonSkin();
};

class CalloutButtonSkinDownArrow : public FixedColorButtonSkin {
public:
    CalloutButtonSkinDownArrow();
};

class CalloutLoginButtonSkinDownArrow : public FixedColorButtonSkin {
public:
    CalloutLoginButtonSkinDownArrow();
};

class CalloutShareButtonSkin : public FixedColorButtonSkin {
public:
    CalloutShareButtonSkin();
};

// Shows the label alone.
class CalloutEmptyButtonSkin : public FixedColorButtonSkin {
public:
    CalloutEmptyButtonSkin();

protected:
    std::optional<QRgb> baseColor() const override;
};

// Centred, with the label aligned as the "textAlign" style says.
class LoginButtonSkin : public FixedColorButtonSkin {
public:
    LoginButtonSkin();
};

class BackButtonSkin : public ParentButtonSkin {
public:
    BackButtonSkin();

protected:
    void createChildren() override;
    std::optional<QRgb> baseColor() const override;
};

// The standard fill at phone size, on any device.
class ButtonSkinPhone : public toolkit::StandardButtonSkin {
public:
    ButtonSkinPhone();

protected:
    void createChildren() override;
};

// Looks like a text field.
class DateChooserSkin : public ParentButtonSkin {
public:
    DateChooserSkin();

protected:
    void createChildren() override;
    bool hasFill() const override { return true; }
};

// Has no face, and tints the icon instead.
class ParentCenterButtonSkin : public ParentButtonSkin {
public:
    ParentCenterButtonSkin();

protected:
    void layOut(QSizeF size) override;
};

class CheckBoxSkin : public toolkit::StandardCheckBoxSkin {
protected:
    void createChildren() override;
};

}  // namespace tidewheel::moxui
