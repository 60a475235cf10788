#pragma once

// The names of the styles that the toolkit reads, and the value of one style.

#include <QList>
#include <QRgb>
#include <QString>

#include <variant>

namespace tidewheel::toolkit {

namespace Style {

// Inherited by a component's descendants.
constexpr auto COLOR = "color";
constexpr auto FONT_FAMILY = "fontFamily";
constexpr auto FONT_SIZE = "fontSize";
constexpr auto FONT_WEIGHT = "fontWeight";  // normal or bold
constexpr auto TEXT_ALIGN = "textAlign";    // left, center or right
constexpr auto TINT_COLOR = "tintColor";
constexpr auto ACCENT_COLOR = "accentColor";  // focus rings, ticks and selections
constexpr auto SYMBOL_COLOR = "symbolColor";

// For the component itself and its skin.
constexpr auto SKIN = "skin";
constexpr auto WIDTH = "width";
constexpr auto HEIGHT = "height";
constexpr auto MIN_WIDTH = "minWidth";
constexpr auto MIN_HEIGHT = "minHeight";
constexpr auto MAX_WIDTH = "maxWidth";
constexpr auto GAP = "gap";
constexpr auto PADDING = "padding";
constexpr auto PADDING_LEFT = "paddingLeft";
constexpr auto PADDING_TOP = "paddingTop";
constexpr auto PADDING_RIGHT = "paddingRight";
constexpr auto PADDING_BOTTOM = "paddingBottom";
constexpr auto VERTICAL_ALIGN = "verticalAlign";  // of a label's text: top, middle or bottom
constexpr auto BACKGROUND_COLOR = "backgroundColor";
constexpr auto BACKGROUND_ALPHA = "backgroundAlpha";
constexpr auto BACKGROUND_IMAGE = "backgroundImage";
constexpr auto BORDER_COLOR = "borderColor";
constexpr auto CORNER_RADIUS = "cornerRadius";
constexpr auto CONTENT_BACKGROUND_COLOR = "contentBackgroundColor";
constexpr auto CONTENT_BACKGROUND_ALPHA = "contentBackgroundAlpha";
constexpr auto CONTENT_BACKGROUND_APPEARANCE = "contentBackgroundAppearance";  // inset, flat or none
constexpr auto SELECTION_COLOR = "selectionColor";
constexpr auto PROMPT_COLOR = "promptColor";
constexpr auto DISABLED_ALPHA = "disabledAlpha";
constexpr auto ICON = "icon";
constexpr auto ICON_SIZE = "iconSize";
constexpr auto ICON_PLACEMENT = "iconPlacement";  // left, right or top
constexpr auto ROTATION_INTERVAL = "rotationInterval";
constexpr auto MODAL_TRANSPARENCY_COLOR = "modalTransparencyColor";
constexpr auto MODAL_TRANSPARENCY = "modalTransparency";

bool isInherited(const QString& name);

}  // namespace Style

// Nothing, a number (a colour is the number 0xRRGGBB) or a text.
class StyleValue {
public:
    StyleValue() = default;
    StyleValue(double number) : _value(number) {}
    StyleValue(int number) : _value(double(number)) {}
    StyleValue(QRgb color) : _value(double(color)) {}
    StyleValue(const QString& text) : _value(text) {}
    StyleValue(const char* text) : _value(QString(text)) {}

    // Reads a value as a sheet writes it: 12, #0081D4, a text with or without quotes, or unset.
    static StyleValue parse(const QString& source);

    bool isSet() const { return _value.index() != 0; }
    double toNumber(double fallback = 0) const;
    QRgb toColor(QRgb fallback = 0) const { return QRgb(toNumber(fallback)); }
    // One colour, or several with commas between them.
    QList<QRgb> toColors() const;
    QString toText() const;

    bool operator==(const StyleValue&) const = default;

private:
    std::variant<std::monostate, double, QString> _value;
};

}  // namespace tidewheel::toolkit
