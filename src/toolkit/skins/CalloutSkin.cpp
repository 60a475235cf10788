/*
 * Builds the bubble of a callout from layers, added from the bottom up: shadow, fill, optional
 * art, arrow, content and inset shading. The side on which the arrow lies gives up a band, and
 * frame(), measure() and placeArrow() all derive it from direction() and the look. The arrow is a
 * component of its own that takes its colours from the skin, and it paints over the frame's
 * outline so that the two read as one shape. State changes set the opacity at once, except that
 * closing an open callout fades it, and both ways end in STATE_CHANGE_COMPLETE.
 */
#include "toolkit/skins/CalloutSkin.h"

#include "stage/tween/Tween.h"
#include "toolkit/style/Colors.h"

#include <QPainter>

namespace tidewheel::toolkit {
namespace {

using namespace std::chrono_literals;

// A layer of the skin that a function paints.
class Painting : public Component {
public:
    // The function runs at each draw, not once, so what it captures must still be there then; the
    // skin binds its painters with weakly().
    explicit Painting(std::function<void(QPainter&)> paint) : _paint(std::move(paint)) {}

protected:
    void draw(QPainter& painter) const override { _paint(painter); }
    bool isSolid() const override { return true; }

private:
    std::function<void(QPainter&)> _paint;
};

// None counts as upright, so code for which that matters tests for it first.
bool isSideways(ArrowDirection direction) {
    return direction == ArrowDirection::Left || direction == ArrowDirection::Right;
}

double backgroundAlpha(const Component& skin) {
    return skin.style(Style::BACKGROUND_ALPHA).toNumber(1);
}

// `top` is where the skin's top edge lies for the painter, so that the arrow continues the frame's gradient.
QBrush fillOf(const Component& skin, const CalloutFinish& finish, double top) {
    const QRgb color = skin.style(Style::BACKGROUND_COLOR).toColor();
    if (!finish.useBackgroundGradient)
        return paintColor(color, backgroundAlpha(skin));
    // An arrow lying 100 below the skin's top passes -100, and its gradient of height 110 runs
    // from -100 to 10 in its own coordinates. Beyond the end the bottom colour continues.
    QLinearGradient gradient(0, top, 0, top + finish.backgroundGradientHeight);
    gradient.setColorAt(0, paintColor(shiftBrightness(color, finish.topShift), backgroundAlpha(skin)));
    gradient.setColorAt(1, paintColor(shiftBrightness(color, finish.bottomShift), backgroundAlpha(skin)));
    return gradient;
}

QPen outlineOf(const CalloutFinish& finish) {
    // A pen of width 0 would still draw a hairline in Qt, so no outline needs NoPen.
    if (finish.borderThickness <= 0)
        return Qt::NoPen;
    return {paintColor(finish.borderColor), finish.borderThickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

QPen highlightOf(const Component& skin, const CalloutFinish& finish) {
    return {paintColor(finish.highlightColor, 0.2 * backgroundAlpha(skin)), finish.highlightWeight};
}

QRectF shrunk(const QRectF& area, double by) {
    return area.adjusted(by, by, -by, -by);
}

}  // namespace

void CalloutArrow::point(ArrowDirection direction) {
    _direction = direction;
    redraw();
}

// Works in two axes, along the base and out towards the tip, and turns them into x and y at the
// end. One set of three corners thus serves all four directions.
QPolygonF CalloutArrow::triangle() const {
    if (_direction == ArrowDirection::None)
        return {};
    const bool sideways = isSideways(_direction);
    const double length = sideways ? height() : width();
    const double depth = sideways ? width() : height();
    const bool isFlipped = _direction == ArrowDirection::Left || _direction == ArrowDirection::Up;
    const auto corner = [&](double along, double out) {
        // The shift by half a border puts the base on the middle of the frame's outline and keeps
        // the tip inside the box. Pointing down in a box of 40 x 12 with gap 8 and border 1, the
        // corners are (8, -0.5), (20, 11.5) and (32, -0.5).
        const double across = out - _finish.borderThickness / 2;
        const QPointF point(along, isFlipped ? depth - across : across);
        return sideways ? point.transposed() : point;
    };
    return QPolygonF({corner(_gap, 0), corner(length / 2, depth), corner(length - _gap, 0)});
}

QPainterPath CalloutArrow::cover() const {
    const QPolygonF corners = triangle();
    QPainterPath path;
    if (corners.isEmpty())
        return path;
    // From the tip towards the middle of the base, thus into the frame. Moving the base on by one
    // border thickness, from -0.5 to -1.5 in the example of triangle(), covers the frame's
    // outline, which lies between -1 and 0.
    const QLineF inwards = QLineF(corners[1], (corners[0] + corners[2]) / 2).unitVector();
    const QPointF strip = QPointF(inwards.dx(), inwards.dy()) * _finish.borderThickness;
    path.addPolygon(QPolygonF(corners) << corners[2] + strip << corners[0] + strip);
    return path;
}

void CalloutArrow::draw(QPainter& painter) const {
    const Component* skin = ancestor<Skin>();
    if (!skin || _direction == ArrowDirection::None)
        return;
    // The fill goes first and wipes out the frame's outline at the joint. The outline after it is
    // an open line without the base, so no stroke divides arrow and bubble.
    painter.fillPath(cover(), fillOf(*skin, _finish, -y()));
    painter.setPen(outlineOf(_finish));
    painter.drawPolyline(triangle());
    if (_finish.useBackgroundGradient)
        drawHighlight(painter, *skin);
}

// Draws in the arrow's coordinates a line that belongs to the whole bubble, hence the subtraction
// of x() and y(). In a skin 200 wide, a downward arrow at x = 80 with gap 8 gets a line from -72
// to 112, which is 8 to 192 in the skin.
void CalloutArrow::drawHighlight(QPainter& painter, const Component& skin) const {
    const double drop = 1.5 * _finish.highlightWeight;
    const double level = (_direction == ArrowDirection::Up ? height() : -y()) + drop;
    const double left = _gap - x() + (_direction == ArrowDirection::Left ? width() : 0);
    const double right = left + skin.width() - 2 * _gap - (isSideways(_direction) ? width() : 0);
    QPolygonF line{{left, level}};
    // The corners run from left to right here, so the line climbs over the tip and comes down
    // again without crossing itself.
    if (_direction == ArrowDirection::Up)
        line << triangle().translated(0, drop);
    painter.setPen(highlightOf(skin, _finish));
    painter.drawPolyline(line << QPointF(right, level));
}

QRectF CalloutArrow::contentBounds() const {
    // The highlight runs along the whole bubble.
    const Component* skin = ancestor<Skin>();
    return skin ? skin->area().translated(-x(), -y()) : area();
}

Ref<CalloutArrow> CalloutSkin::createArrow() const {
    // The gap is less than the default corner radius, so the base is wider than `arrowWidth`: 16 +
    // 2 * 12 - 2 * 8 = 24.
    return make<CalloutArrow>(_look.finish, 8);
}

void CalloutSkin::createChildren() {
    if (_look.shadow) {
        _shadow =
            addPart<Painting>("shadow", weakly(this, [this](QPainter& painter) {
                                  painter.setPen(Qt::NoPen);
                                  painter.setBrush(Qt::black);
                                  // A unit smaller than the frame on each side, so that its edge
                                  // lies under the frame's and not level with it.
                                  painter.drawRoundedRect(shrunk(_shadow->area(), 1), _look.backgroundCornerRadius,
                                                          _look.backgroundCornerRadius);
                              }));
        DropShadowFilter shadow = *_look.shadow;
        // Leaves the black shape itself out, which would otherwise show through a translucent
        // fill.
        shadow.knockout = true;
        shadow.quality = 2;
        _shadow->setFilters({shadow});
        _shadow->setMouseEnabled(false);
    }
    _fill = addPart<Painting>("fill", weakly(this, &CalloutSkin::drawFill));
    createBackgroundArt();
    _arrow = createArrow();
    addChild(_arrow);
    // The group belongs to the callout and is only shown here. The host is used without a check,
    // so it must be set before the children are created.
    _content = &host<Callout>()->contentGroup();
    addChild(_content);
    _inset = addPart<Painting>("inset", weakly(this, &CalloutSkin::drawInset));
    // It lies over the content and would otherwise take the mouse from it.
    _inset->setMouseEnabled(false);
    _contentClip = make<Shape>();
}

ArrowDirection CalloutSkin::direction() const {
    const Ref<Callout> callout = host<Callout>();
    return callout ? callout->arrowDirection() : ArrowDirection::None;
}

// With the default look 40 x 12, or 12 x 40 for an arrow at the side: the arrow's width and a
// corner radius at either end.
QSizeF CalloutSkin::arrowBand() const {
    const QSizeF band(_look.arrowWidth + 2 * _look.backgroundCornerRadius, _look.arrowHeight);
    return isSideways(direction()) ? band.transposed() : band;
}

// With a downward arrow, 200 x 100 leaves a frame of 200 x 88.
QRectF CalloutSkin::frame() const {
    const auto bandAt = [&](ArrowDirection side) { return direction() == side ? _look.arrowHeight : 0; };
    return area().marginsRemoved({bandAt(ArrowDirection::Left), bandAt(ArrowDirection::Up),
                                  bandAt(ArrowDirection::Right), bandAt(ArrowDirection::Down)});
}

QRectF CalloutSkin::contentArea() const {
    return shrunk(frame(), _look.frameThickness + _look.finish.borderThickness);
}

QString CalloutSkin::contentAppearance() const {
    return style(Style::CONTENT_BACKGROUND_APPEARANCE).toText();
}

// The reverse of frame() and contentArea(), and to be changed together with them. Content of 100 x
// 50 gives 118 x 68 by default, and 118 x 80 with an arrow pointing down.
QSizeF CalloutSkin::measure() {
    const double framing = 2 * (_look.frameThickness + _look.finish.borderThickness);
    const QSizeF framed = _content->preferredSize() + QSizeF(framing, framing);
    if (direction() == ArrowDirection::None)
        return framed;
    const QSizeF depth = isSideways(direction()) ? QSizeF(_look.arrowHeight, 0) : QSizeF(0, _look.arrowHeight);
    // Small content must still leave the arrow's band room along its side.
    return (framed + depth).expandedTo(arrowBand());
}

void CalloutSkin::layOut(QSizeF) {
    // The fill covers the arrow's band too, because drawFill() paints in the skin's coordinates
    // and finds the frame itself.
    _fill->place(area());
    if (_shadow)
        _shadow->place(frame());
    _content->place(contentArea());
    placeArrow();

    _inset->place(contentArea());
    _inset->setVisible(contentAppearance() == "inset");
    _inset->setAlpha(style(Style::CONTENT_BACKGROUND_ALPHA).toNumber(1));
    // Cleared before the early return, so that no old clip shape is left when the appearance
    // changes to "none".
    _contentClip->graphics().clear();
    if (contentAppearance() == "none") {
        _content->setMask(nullptr);
        return;
    }
    const QRectF clip = contentArea();
    _contentClip->graphics().beginFill(0xFFFFFF);
    // The call takes the diameter of the corners, not the radius.
    _contentClip->graphics().drawRoundRect(clip.x(), clip.y(), clip.width(), clip.height(),
                                           2 * _look.contentCornerRadius);
    _contentClip->graphics().endFill();
    addChild(_contentClip);
    _content->setMask(_contentClip);
}

void CalloutSkin::placeArrow() {
    // Read before place() overwrites it, to tell below whether the arrow has moved.
    const QPointF before = _arrow->layoutPosition();
    _arrow->point(direction());
    if (direction() == ArrowDirection::None)
        return;
    const QSizeF band = arrowBand();
    const QPointF target = host<Callout>()->arrowTarget();
    // The arrow keeps clear of the rounded corners.
    const auto centered = [&](double middle, double length, double room) {
        // For a band of 40 in a room of 200 the margin is 12, so a target at 10 gives 12 and one
        // at 190 gives 148. In a room of 50 the margin drops to 5, which centres the band and
        // keeps the limits from crossing.
        const double margin = std::min(_look.backgroundCornerRadius, (room - length) / 2);
        return std::round(std::max(margin, std::min(middle - length / 2, room - length - margin)));
    };
    const QPointF corner = isSideways(direction())
                               ? QPointF(direction() == ArrowDirection::Left ? 0 : width() - band.width(),
                                         centered(target.y(), band.height(), height()))
                               : QPointF(centered(target.x(), band.width(), width()),
                                         direction() == ArrowDirection::Up ? 0 : height() - band.height());
    _arrow->place({corner, band});
    // drawFill() cuts the arrow's place out of a translucent fill, so that cut must move with the
    // arrow.
    if (corner != before)
        _fill->restyle();
}

void CalloutSkin::drawFill(QPainter& painter) const {
    const CalloutFinish& finish = _look.finish;
    const double radius = _look.backgroundCornerRadius;
    const QRectF outer = shrunk(frame(), finish.borderThickness / 2);
    // An opaque arrow simply hides the frame under it, so the cut is needed below full opacity
    // only.
    if (backgroundAlpha(*this) < 1 && _arrow->parent()) {
        // A see-through arrow must not show the frame beneath it.
        QPainterPath uncovered;
        uncovered.addRect(area());
        painter.setClipPath(uncovered - _arrow->cover().translated(_arrow->layoutPosition()), Qt::IntersectClip);
    }
    painter.setPen(outlineOf(finish));
    painter.setBrush(fillOf(*this, finish, 0));
    painter.drawRoundedRect(outer, radius, radius);

    if (contentAppearance() != "none") {
        painter.setPen(Qt::NoPen);
        painter.setBrush(paintColor(style(Style::CONTENT_BACKGROUND_COLOR).toColor(),
                                    style(Style::CONTENT_BACKGROUND_ALPHA).toNumber(1)));
        painter.drawRoundedRect(contentArea(), _look.contentCornerRadius, _look.contentCornerRadius);
    }
    // With an arrow, the arrow draws this line itself, since it may have to lead over the tip.
    // Here it spans the straight part of the top edge, between the corners.
    if (finish.useBackgroundGradient && direction() == ArrowDirection::None) {
        const double level = 1.5 * finish.highlightWeight;
        painter.setPen(highlightOf(*this, finish));
        painter.drawLine(QLineF(outer.left() + radius, level, outer.right() - radius, level));
    }
}

void CalloutSkin::drawInset(QPainter& painter) const {
    QLinearGradient shade(0, 0, 0, _look.insetDepth);
    shade.setColorAt(0, paintColor(0x000000, 0.25));
    shade.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    // The layer paints in its own coordinates, so it uses its own area and not contentArea(),
    // which is in the skin's.
    painter.drawRoundedRect(_inset->area(), _look.contentCornerRadius, _look.contentCornerRadius);
}

void CalloutSkin::stateChanged(const QString& state) {
    // Any state but these two counts as closed. The old value is kept, because a fade needs to
    // know what came before.
    const bool wasOpen = std::exchange(_isOpen, state == "normal" || state == "disabled");
    const auto complete = [this] { dispatchEvent(Event(Callout::STATE_CHANGE_COMPLETE)); };
    // A fade still running would go on lowering the opacity of a callout that has just opened
    // again.
    Tween::killTweensOf(this);
    const bool fades = wasOpen && !_isOpen;
    // Layer blends the skin as one image. Otherwise the overlapping parts would show through one
    // another while it is translucent.
    setBlendMode(fades || state == "disabled" ? BlendMode::Layer : BlendMode::Normal);
    if (fades) {
        Tween::to(this, 0.2s).alpha(0).onComplete(this, complete);
        // The fade reports completion at its end, so the call below must not be reached as well.
        return;
    }
    // A callout that was not open goes straight to 0, without a fade; opening restores the 1 that
    // an earlier fade took away.
    setAlpha(state == "disabled" ? 0.5 : _isOpen ? 1 : 0);
    complete();
}

}  // namespace tidewheel::toolkit
