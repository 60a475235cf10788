/*
 * Moves a viewport up and down within a clipped area and shows a thumb for the position. The
 * DragScroll holds the position and its maximum; its SCROLL event merely invalidates the layout,
 * and layOut() then places both viewport and thumb. Focus events are caught in the capture phase,
 * so that reveal() can bring a focused descendant into view.
 */
#include "toolkit/controls/Scroller.h"

#include "toolkit/style/Colors.h"

#include <QPainter>

namespace tidewheel::toolkit {
namespace {

constexpr double THUMB_WIDTH = 5;
constexpr double THUMB_MARGIN = 3;
constexpr double SHORTEST_THUMB = 24;

class Thumb : public Component {
protected:
    void draw(QPainter& painter) const override {
        painter.setPen(Qt::NoPen);
        painter.setBrush(paintColor(style(Style::COLOR).toColor(), 0.3));
        painter.drawRoundedRect(area(), THUMB_WIDTH / 2, THUMB_WIDTH / 2);
    }
};

}  // namespace

Scroller::Scroller(Component* viewport) : _thumb(make<Thumb>()), _scroll(make<DragScroll>(this)) {
    addStyleKind("Scroller");
    clipToArea();
    addChild(_thumb);
    setViewport(viewport);
    _scroll->addEventListener(DragScroll::SCROLL, this, &Scroller::invalidateLayout);
    addEventListener(FocusEvent::FOCUS_IN, this, &Scroller::reveal, {.capture = true});
}

void Scroller::setViewport(Component* viewport) {
    // The local reference keeps the former viewport alive until it has left its parent.
    if (const Ref<Component> former = std::exchange(_viewport, viewport))
        former->removeFromParent();
    // Index 0 puts the viewport before the thumb, which the constructor has already added.
    if (viewport)
        addChildAt(viewport, 0);
}

QSizeF Scroller::measure() {
    return (_viewport ? _viewport->layoutSize() : QSizeF(0, 0)).grownBy(padding());
}

void Scroller::layOut(QSizeF) {
    const QRectF room = area().marginsRemoved(padding());
    // Content of 300 in a room of 400 is stretched to 400, so the maximum is 0 and never negative.
    const double contentHeight = std::max(room.height(), _viewport ? _viewport->layoutSize().height() : 0);
    _scroll->setMaximum(contentHeight - room.height());
    if (_viewport)
        _viewport->place({room.left(), room.top() - std::round(scrollPosition()), room.width(), contentHeight});
    placeThumb();
}

void Scroller::placeThumb() {
    const double hidden = maxScrollPosition();
    _thumb->setVisible(hidden >= 1);
    // This also keeps the division by the hidden height away from zero.
    if (hidden < 1)
        return;
    const double track = height() - 2 * THUMB_MARGIN;
    // At a height of 206 with 206 hidden, the track is 200 and the thumb 100 long; at position 103
    // it starts at 3 + 100 * 103 / 206 = 53.
    const double length = std::max(SHORTEST_THUMB, track * height() / (height() + hidden));
    _thumb->place({width() - THUMB_WIDTH - THUMB_MARGIN, THUMB_MARGIN + (track - length) * scrollPosition() / hidden,
                   THUMB_WIDTH, length});
}

void Scroller::reveal(const Event& focusEvent) {
    const Ref<Component> focused = as<Component>(focusEvent.target());
    if (!focused)
        return;
    const double top = globalToLocal(focused->localToGlobal({0, 0})).y();
    const double bottom = globalToLocal(focused->localToGlobal({0, focused->height()})).y();
    // A component from 380 to 420 in a scroller of 400 moves the content by 20. One that is cut
    // off at both ends is aligned by its top.
    if (top < 0 || bottom > height())
        _scroll->glideTo(scrollPosition() + (top < 0 ? top : bottom - height()));
}

TextArea::TextArea(const QString& text) : _label(make<Label>(text)) {
    addStyleKind("TextArea");
    setViewport(_label);
}

void TextArea::setText(const QString& text) {
    _label->setText(text);
    setScrollPosition(0);
}

}  // namespace tidewheel::toolkit
