/*
 * Fits an outline over a skin and paints it as two nested rounded strokes, the outer in the accent
 * colour, the inner white.
 */
#include "toolkit/skins/FocusRing.h"

#include "toolkit/style/Colors.h"

#include <QPainter>

namespace tidewheel::toolkit {

void FocusRing::follow(const Skin& skin) {
    place(skin.area());
    setVisible(skin.host() && skin.host()->hasFocus());
}

void FocusRing::draw(QPainter& painter) const {
    // Two tones, so that it shows on any face.
    painter.setPen(QPen(paintColor(style(Style::ACCENT_COLOR).toColor()), 2));
    painter.drawRoundedRect(area().adjusted(1, 1, -1, -1), _cornerRadius, _cornerRadius);
    painter.setPen(QPen(Qt::white, 2));
    // Two further in, with a radius 2 smaller, this stroke meets the outer one along the corners
    // too.
    painter.drawRoundedRect(area().adjusted(3, 3, -3, -3), _cornerRadius - 2, _cornerRadius - 2);
}

}  // namespace tidewheel::toolkit
