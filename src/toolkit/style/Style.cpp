/*
 * Turns the source text of a style into nothing, a number or a text, and gives it back in the form
 * a caller wants. Asking for a number where none is held yields the fallback, while asking for
 * text writes a number out.
 */
#include "toolkit/style/Style.h"

#include <QSet>

namespace tidewheel::toolkit {

bool Style::isInherited(const QString& name) {
    static const QSet<QString> inherited{COLOR,      FONT_FAMILY, FONT_SIZE,    FONT_WEIGHT,
                                         TEXT_ALIGN, TINT_COLOR,  ACCENT_COLOR, SYMBOL_COLOR};
    return inherited.contains(name);
}

StyleValue StyleValue::parse(const QString& source) {
    const QString text = source.trimmed();
    // Quotes keep a value such as "12" or "unset" a text. The size check stops a lone quote from
    // counting as both ends.
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        return text.mid(1, text.size() - 2);

    if (text == "unset")
        return {};

    bool isNumber = false;
    const double number = text.startsWith('#') ? text.mid(1).toUInt(&isNumber, 16) : text.toDouble(&isNumber);
    return isNumber ? StyleValue(number) : StyleValue(text);
}

double StyleValue::toNumber(double fallback) const {
    const auto* number = std::get_if<double>(&_value);
    return number ? *number : fallback;
}

QList<QRgb> StyleValue::toColors() const {
    if (std::holds_alternative<double>(_value))
        return {toColor()};

    QList<QRgb> colors;
    // A list such as #FFFFFF, #000000 fails the number test in parse and so was kept as text. Here
    // each part is parsed alone, and a part that is no number becomes colour 0.
    for (const QString& color : toText().split(',', Qt::SkipEmptyParts))
        colors << parse(color).toColor();
    return colors;
}

QString StyleValue::toText() const {
    if (const auto* text = std::get_if<QString>(&_value))
        return *text;
    return isSet() ? QString::number(toNumber()) : QString();
}

}  // namespace tidewheel::toolkit
