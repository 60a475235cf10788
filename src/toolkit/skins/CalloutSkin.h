#pragma once

// Draws a callout: a rounded frame over a shadow, with an arrow towards the owner. A subclass only changes the look.

#include "stage/display/Shape.h"
#include "toolkit/controls/Callout.h"

namespace tidewheel::toolkit {

// How the frame and the arrow are filled and outlined.
struct CalloutFinish {
    bool useBackgroundGradient = false;
    double backgroundGradientHeight = 110;
    // Of the background colour, in percent.
    double topShift = 0;
    double bottomShift = 0;
    double highlightWeight = 1;
    QRgb highlightColor = 0xFFFFFF;
    // 0 for no outline.
    double borderThickness = 1;
    QRgb borderColor = 0xA9C3D9;
};

struct CalloutLook {
    CalloutFinish finish;
    double backgroundCornerRadius = 12;
    double frameThickness = 8;
    double arrowWidth = 16;
    double arrowHeight = 12;
    double contentCornerRadius = 6;
    // How deep the inset shading of the content background reaches.
    double insetDepth = 3;
    std::optional<DropShadowFilter> shadow =
        DropShadowFilter{.distance = 4, .angle = 90, .color = 0x2B3A55, .alpha = 0.3, .blurX = 16, .blurY = 16};
};

// The triangle, in a box that the skin sizes and places. It takes its colours from the skin.
class CalloutArrow : public Component {
public:
    // `gap` lies between each end of the box and the triangle's base.
    CalloutArrow(const CalloutFinish& finish, double gap) : _finish(finish), _gap(gap) {}

    void point(ArrowDirection direction);
    // One end of the base, the tip, and the other end; empty without a direction.
    QPolygonF triangle() const;
    // All that the arrow fills: the triangle, and the frame's outline where the two join.
    QPainterPath cover() const;

protected:
    void draw(QPainter& painter) const override;
    QRectF contentBounds() const override;

private:
    void drawHighlight(QPainter& painter, const Component& skin) const;

    CalloutFinish _finish;
    double _gap;
    ArrowDirection _direction = ArrowDirection::None;
};

class CalloutSkin : public Skin {
public:
    explicit CalloutSkin(const CalloutLook& look = {}) : _look(look) {}

    const CalloutLook& look() const { return _look; }
    bool isOpen() const { return _isOpen; }
    CalloutArrow& arrow() const { return *_arrow; }
    // The bubble without the arrow's band.
    QRectF frame() const;

protected:
    void createChildren() override;
    QSizeF measure() override;
    void layOut(QSizeF size) override;
    void stateChanged(const QString& state) override;

    virtual Ref<CalloutArrow> createArrow() const;
    // Art to lie between the fill and the arrow.
    virtual void createBackgroundArt() {}

private:
    ArrowDirection direction() const;
    QSizeF arrowBand() const;
    QRectF contentArea() const;
    QString contentAppearance() const;
    void placeArrow();
    void drawFill(QPainter& painter) const;
    void drawInset(QPainter& painter) const;

    CalloutLook _look;
    Ref<Component> _shadow;
    Ref<Component> _fill;
    Ref<Component> _inset;
    Ref<CalloutArrow> _arrow;
    Ref<Group> _content;
    Ref<Shape> _contentClip;
    bool _isOpen = false;
};

}  // namespace tidewheel::toolkit
