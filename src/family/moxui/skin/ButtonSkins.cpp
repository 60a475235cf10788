/*
 * Skins that differ mainly in art, metrics and tint, which their constructors and a few overrides
 * supply. ParentButtonSkin carries the common path: createChildren() settles the metrics before
 * the standard skin builds its parts, and layOut() tints the face afterwards with whatever
 * baseColor() returns. Derived skins adjust the label only after the base has created it.
 */
#include "family/moxui/skin/ButtonSkins.h"

#include "family/moxui/skin/SkinArt.h"
#include "family/moxui/skin/Theme.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

constexpr QMarginsF allAround(double padding) {
    return {padding, padding, padding, padding};
}

}  // namespace

ParentButtonSkin::ParentButtonSkin(const QString& art)
    : _phoneMetrics{
          .gap = 10, .cornerEllipse = 25, .padding = allAround(25), .borderSize = 2, .defaultSize = {60, 80}} {
    _upArt = art;
}

void ParentButtonSkin::createChildren() {
    // Replaces the whole set, and must do so before the base class builds from it. What a derived
    // constructor changes in _metrics alone, such as its padding, therefore has no effect on a
    // phone.
    if (hasPhoneStyle(*this))
        _metrics = _phoneMetrics;
    StandardButtonSkin::createChildren();
}

void ParentButtonSkin::layOut(QSizeF size) {
    StandardButtonSkin::layOut(size);
    // No colour means that the art keeps its own. baseColor() is virtual, so it is asked here and
    // not in the constructor.
    if (const auto base = baseColor())
        tint(_face, *base);
}

ButtonSkin::ButtonSkin() : ButtonSkin(SkinArt::ButtonFxgDown, {99, 38}) {}

ButtonSkin::ButtonSkin(const QString& art, QSizeF defaultSize) : ParentButtonSkin(art) {
    _metrics = {.gap = 5, .cornerEllipse = 10, .padding = allAround(10), .borderSize = 1, .defaultSize = defaultSize};
    // Only the phone's default size changes from 60 x 80; gap, corners, padding and border stay as
    // ParentButtonSkin set them.
    _phoneMetrics.defaultSize = {64, 86};
}

std::optional<QRgb> ButtonSkin::baseColor() const {
    return style(SkinArt::BASE_COLOR).toColor(SkinArt::BLUE);
}

FixedColorButtonSkin::FixedColorButtonSkin(const QString& art, QRgb baseColor, QSizeF defaultSize)
    : ButtonSkin(art, defaultSize), _baseColor(baseColor) {
    _contentAlign = Align::Start;
}

void FixedColorButtonSkin::createChildren() {
    ButtonSkin::createChildren();
    // Read here and not in the constructor, so a derived constructor can still change the
    // alignment; LoginButtonSkin does, and its label keeps the alignment of the styles.
    if (_contentAlign == Align::Start)
        _label->setStyle(Style::TEXT_ALIGN, "left");
}

CalloutButtonSkin::CalloutButtonSkin()
    : FixedColorButtonSkin(SkinArt::CalloutButtonSkinFXG, SkinArt::PALE_GREY, {200, 32}) {}

CalloutButtonSkinDownArrow::CalloutButtonSkinDownArrow()
    : FixedColorButtonSkin(SkinArt::CalloutButtonSkinDownArrowFXG, SkinArt::PALE_GREY, {145, 70}) {}

CalloutLoginButtonSkinDownArrow::CalloutLoginButtonSkinDownArrow()
    : FixedColorButtonSkin(SkinArt::CalloutLoginButtonSkinDownArrowFXG, SkinArt::BLUE, {145, 70}) {
    // Shifts the content to the right: the padding of 10 on either side becomes 20 and 0. Phone
    // metrics keep 25 all round.
    _metrics.padding.setLeft(20);
    _metrics.padding.setRight(0);
}

CalloutShareButtonSkin::CalloutShareButtonSkin()
    : FixedColorButtonSkin(SkinArt::CalloutShareButtonSkinFXG, SkinArt::PALE_GREY, {200, 32}) {}

CalloutEmptyButtonSkin::CalloutEmptyButtonSkin()
    : FixedColorButtonSkin(SkinArt::EmptyDummyBorder, SkinArt::PALE_GREY, {210, 32}) {}

// Overrides the fixed colour, so the one passed to the constructor is not what layOut() uses; the
// "originalColor" style decides, with pale grey as its fallback.
std::optional<QRgb> CalloutEmptyButtonSkin::baseColor() const {
    return style("originalColor").toColor(SkinArt::PALE_GREY);
}

LoginButtonSkin::LoginButtonSkin() : FixedColorButtonSkin(SkinArt::LoginButtonSkinFXG, SkinArt::PALE_GREY, {145, 70}) {
    _contentAlign = Align::Center;
}

BackButtonSkin::BackButtonSkin() : ParentButtonSkin(SkinArt::BackButtonFxg) {
    // Counts off the phone only; there the inherited 60 x 80 applies.
    _metrics.defaultSize = {99, 38};
}

void BackButtonSkin::createChildren() {
    ParentButtonSkin::createChildren();
    showLabelShadow();
}

std::optional<QRgb> BackButtonSkin::baseColor() const {
    return SkinArt::BACK_GREY;
}

// Derives from the standard skin directly, so neither the switch to phone metrics nor the tint of
// ParentButtonSkin takes part.
ButtonSkinPhone::ButtonSkinPhone() {
    _metrics = {.gap = 10, .cornerEllipse = 20, .padding = allAround(20), .borderSize = 2, .defaultSize = {64, 86}};
}

void ButtonSkinPhone::createChildren() {
    StandardButtonSkin::createChildren();
    showLabelShadow();
}

DateChooserSkin::DateChooserSkin() : ParentButtonSkin(SkinArt::TextInputBorder) {
    _contentAlign = Align::Start;
}

void DateChooserSkin::createChildren() {
    ParentButtonSkin::createChildren();
    // The label exists only once the base class has built its children, so the style and the
    // shadow come after that call.
    _label->setStyle(Style::TEXT_ALIGN, "left");
    showLabelShadow();
}

ParentCenterButtonSkin::ParentCenterButtonSkin() : ParentButtonSkin(SkinArt::EmptyDummyBorder) {}

void ParentCenterButtonSkin::layOut(QSizeF size) {
    // baseColor() is not overridden, so this call leaves the face untinted and the style's colour
    // goes to the icon alone.
    ParentButtonSkin::layOut(size);
    tint(_icon, style(SkinArt::BASE_COLOR).toColor(SkinArt::BLUE));
}

void CheckBoxSkin::createChildren() {
    // Unlike ParentButtonSkin, this changes single values and leaves the other metrics alone. They
    // must be set before the base class builds; a box of 52 in a height of 64 leaves 12 to spare.
    if (hasPhoneStyle(*this)) {
        _metrics.gap = 20;
        _metrics.defaultSize = {64, 64};
        _metrics.borderSize = 4;
        _boxSize = 52;
    }
    StandardCheckBoxSkin::createChildren();
}

}  // namespace tidewheel::moxui
