#pragma once

// Skins that are a piece of art, or a gradient, behind a button or a container.

#include "toolkit/skins/ButtonSkins.h"

namespace tidewheel::moxui {

// The button is the picture of its "backgroundImage" style.
class BackgroundButtonSkin : public toolkit::ButtonSkinBase {
protected:
    void createChildren() override;
    QSizeF measure() override;
    void layOut(QSizeF size) override;
    void stateChanged(const QString& state) override;

private:
    Ref<toolkit::Image> _background;
};

// The same for a container; without a picture it has the standard background.
class BackgroundContainerSkin : public toolkit::ContainerSkin {
protected:
    void createChildren() override;
    QSizeF measure() override;
    void draw(QPainter& painter) const override;
    void stateChanged(const QString& state) override;

private:
    Ref<toolkit::Image> _background;
};

// A tinted box over the whole of a skin of the kind `Base`.
template <class Base>
class BoxSkin : public Base {
public:
    BoxSkin();

protected:
    void createChildren() override;
    QSizeF measure() override { return {145, 70}; }
    void layOut(QSizeF size) override;
    void draw(QPainter&) const override {}

    // A derived skin may name other art before the children are built.
    QString _backgroundClass;

private:
    Ref<toolkit::Image> _background;
};

using BackgroundComponentSkin = BoxSkin<toolkit::Skin>;
using ManageProfileComponentSkin = BoxSkin<toolkit::ContainerSkin>;

// A gradient between the two colours of the "backgroundColor" style.
class ProfileSelectionScreenSkinPhone : public toolkit::ContainerSkin {
protected:
    void draw(QPainter& painter) const override;
};

}  // namespace tidewheel::moxui
