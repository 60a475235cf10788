#include "stage/display/TextField.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tidewheel::inline runtime {

QFont TextFormat::toFont() const {
    QFont result;
    // The medium weight, which reads better than the regular one, is often installed as a family of its own.
    result.setFamilies(bold ? QStringList{font} : QStringList{font + " Medium", font});
    result.setPixelSize(std::max(1, qRound(size)));
    result.setWeight(bold ? QFont::Bold : QFont::Medium);
    // Unhinted text takes the same room at every scale.
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::NoSubpixelAntialias);
    return result;
}

void TextField::setText(const QString& text) {
    if (std::exchange(_text, text) != text)
        contentChanged();
}

void TextField::setFormat(const TextFormat& format) {
    _format = format;
    contentChanged();
}

void TextField::setBox(const std::optional<QRectF>& box) {
    _box = box;
    contentChanged();
}

int TextField::flags() const {
    return Qt::TextDontClip | (_box ? int(_format.align) | Qt::TextWordWrap : 0);
}

QRectF TextField::textBounds() const {
    return QFontMetricsF(_format.toFont()).boundingRect(_box.value_or(QRectF()), flags(), _text);
}

void TextField::paint(QPainter& painter) const {
    painter.setFont(_format.toFont());
    painter.setPen(QColor(_format.color));
    painter.drawText(_box.value_or(textBounds()), flags(), _text);
}

}  // namespace tidewheel::inline runtime
