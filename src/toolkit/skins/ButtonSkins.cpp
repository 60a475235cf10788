/*
 * Arranges an icon and a label in a line, and paints the faces of buttons, check boxes and bar
 * buttons around them. Measuring and layout share contentLayout() and content(), so both see the
 * same parts in the same order. Subclasses alter the result through `_metrics`, `_contentAlign`
 * and the virtual contentArea(). The look follows the name of the current state, whose start tells
 * pressed and whose end tells selected.
 */
#include "toolkit/skins/ButtonSkins.h"

#include "toolkit/controls/Button.h"
#include "toolkit/style/Colors.h"

#include <QPainter>

namespace tidewheel::toolkit {

void ButtonSkinBase::createChildren() {
    _icon = addPart<Image>(Button::ICON_DISPLAY);
    _label = addPart<Label>(Button::LABEL_DISPLAY);
    _focusRing = addPart<FocusRing>("focusRing", _metrics.cornerEllipse / 2);
    // Run once by hand, since styleChanged() passes over the icon while there is none.
    styleChanged({});
}

void ButtonSkinBase::styleChanged(const QString& name) {
    Skin::styleChanged(name);
    if (_icon)
        _icon->setStyle(Style::WIDTH, style(Style::ICON_SIZE));
}

void ButtonSkinBase::showLabelShadow() {
    _label->setFilters({DropShadowFilter{.distance = 1, .angle = 90, .alpha = 0.12, .blurX = 0, .blurY = 0}});
}

// Anything but "top" makes a row, "right" included, whose order content() reverses. The two
// alignments swap places with the direction.
LineLayout ButtonSkinBase::contentLayout() const {
    if (style(Style::ICON_PLACEMENT).toText() == "top")
        return {Qt::Vertical, _contentAlign, Align::Center};
    return {Qt::Horizontal, Align::Center, _contentAlign};
}

// A part without source or text is left out altogether, so that no gap is kept for it.
Arrangement ButtonSkinBase::content() const {
    QList<Component*> parts;
    if (!_icon->source().isEmpty())
        parts << _icon;
    if (!_label->text().isEmpty())
        parts << _label;
    if (style(Style::ICON_PLACEMENT).toText() == "right")
        std::reverse(parts.begin(), parts.end());
    return {parts, contentArea(), _metrics.gap};
}

QRectF ButtonSkinBase::contentArea() const {
    return area().marginsRemoved(padding(_metrics.padding));
}

// The minimum applies after the padding: content of 20 x 20 with the default metrics grows to 52 x
// 36 and ends as 52 x 44.
QSizeF ButtonSkinBase::measure() {
    return toolkit::measure(contentLayout(), content())
        .grownBy(padding(_metrics.padding))
        .expandedTo(_metrics.defaultSize);
}

void ButtonSkinBase::layOut(QSizeF) {
    Arrangement parts = content();
    // The content dips under the finger, so that every press shows, whatever the face does.
    parts.room.translate(0, isDownState() ? 2 * _metrics.borderSize : 0);
    arrange(contentLayout(), parts);
    _focusRing->follow(*this);
}

void StandardButtonSkin::createChildren() {
    // Added before the base's parts, so that it lies beneath them.
    _face = addPart<Image>("face", _upArt, Image::Fill::Stretch);
    ButtonSkinBase::createChildren();
}

void StandardButtonSkin::layOut(QSizeF size) {
    ButtonSkinBase::layOut(size);
    // Selected wins over pressed. Without selected art, a pressed and selected button shows the up
    // art, not the down art, and the dip of the content marks the press.
    const QString art = isSelectedState() ? _selectedArt : isDownState() ? _downArt : _upArt;
    _face->setSource(art.isEmpty() ? _upArt : art);
    _face->place(area());
}

void StandardButtonSkin::draw(QPainter& painter) const {
    if (!hasFill())
        return;
    const QRgb tint = style(Style::TINT_COLOR).toColor();
    // A pen is centred on its path, so half its width is taken off to keep the outline inside the
    // area.
    const double inset = _metrics.borderSize / 2;
    const double radius = _metrics.cornerEllipse / 2;
    painter.setPen(QPen(paintColor(shiftBrightness(tint, -16)), _metrics.borderSize));
    // Pressed or selected, the fill takes the shade of the outline, and the edge merges into the
    // face.
    painter.setBrush(paintColor(isDownState() || isSelectedState() ? shiftBrightness(tint, -16) : tint));
    painter.drawRoundedRect(area().adjusted(inset, inset, -inset, -inset), radius, radius);
}

StandardCheckBoxSkin::StandardCheckBoxSkin() {
    _metrics = {.gap = 10, .cornerEllipse = 12, .padding = {4, 4, 8, 4}, .borderSize = 2, .defaultSize = {40, 40}};
    _contentAlign = Align::Start;
}

// Box and gap come on top of the base's minimum, so the narrowest check box is 40 + 26 + 10 = 76
// wide. contentArea() takes off the same 36, and the two must stay in step.
QSizeF StandardCheckBoxSkin::measure() {
    return ButtonSkinBase::measure() + QSizeF(_boxSize + _metrics.gap, 0);
}

QRectF StandardCheckBoxSkin::contentArea() const {
    return ButtonSkinBase::contentArea().adjusted(_boxSize + _metrics.gap, 0, 0, 0);
}

void StandardCheckBoxSkin::draw(QPainter& painter) const {
    const QRgb accent = style(Style::ACCENT_COLOR).toColor();
    const QRgb fill = isSelectedState() ? accent : style(Style::CONTENT_BACKGROUND_COLOR).toColor();
    // From here on the origin is the box's corner. Rounding puts it on a whole unit: a height of
    // 40 gives 7.
    painter.translate(padding(_metrics.padding).left(), std::round((height() - _boxSize) / 2));
    painter.setPen(QPen(paintColor(accent), _metrics.borderSize));
    painter.setBrush(paintColor(isDownState() ? shiftBrightness(fill, -14) : fill));
    painter.drawRoundedRect(QRectF(0, 0, _boxSize, _boxSize), _boxSize / 4, _boxSize / 4);
    if (!isSelectedState())
        return;

    // The box becomes a unit square, so the tick's points and its pen are fractions of it: 0.13 is
    // 3.38 units at a box size of 26.
    painter.scale(_boxSize, _boxSize);
    painter.setPen(QPen(Qt::white, 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({{0.24, 0.53}, {0.43, 0.72}, {0.77, 0.3}}));
}

void BarButtonSkin::draw(QPainter& painter) const {
    // Darker than the tint, which keeps white captions readable on a bright one.
    const double shade = isSelectedState() ? -42 : isDownState() ? -30 : -18;
    // The selected shade is chosen before the pressed one, so pressing a selected button leaves
    // its face as it is.
    painter.fillRect(area(), paintColor(shiftBrightness(style(Style::TINT_COLOR).toColor(), shade)));
    if (isSelectedState())
        painter.fillRect(QRectF(0, height() - 4, width(), 4), paintColor(style(Style::ACCENT_COLOR).toColor()));
}

}  // namespace tidewheel::toolkit
