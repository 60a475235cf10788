/*
 * Sets up the skins of text fields and of the phone's date spinner. A field's frame is made before
 * the base class builds its parts, and each layout stretches it over the whole area.
 */
#include "family/moxui/skin/FieldSkins.h"

#include "family/moxui/skin/SkinArt.h"
#include "family/moxui/skin/Theme.h"
#include "toolkit/style/Colors.h"

namespace tidewheel::moxui {

using namespace toolkit;

TextInputSkin::TextInputSkin() {
    _cornerEllipse = 12;
    _borderSize = 1;
    _defaultSize = {300, 33};
}

void TextInputSkin::createChildren() {
    _border = addPart<Image>("border", SkinArt::TextInputBorder, Image::Fill::Stretch);
    TextFieldSkin::createChildren();
}

void TextInputSkin::layOut(QSizeF size) {
    TextFieldSkin::layOut(size);
    _border->place(area());
}

void StageTextInputSkin::createChildren() {
    // This comes before the base builds the parts, and only the height changes: 300 by 33 becomes
    // 300 by 80.
    if (hasPhoneStyle(*this))
        _defaultSize.setHeight(80);
    TextInputSkin::createChildren();
}

void StageTextInputSkin::layOut(QSizeF size) {
    TextInputSkin::layOut(size);
    // Tinting at each layout lets a changed background colour show from the next layout on. The
    // art is drawn white, so the tint starts from WHITE.
    _border->setColorTransform(tintFrom(SkinArt::WHITE, style(Style::CONTENT_BACKGROUND_COLOR).toColor()));
}

DateSpinnerRendererPhone::DateSpinnerRendererPhone() {
    addStyleKind("DateSpinnerRendererPhone");
    setStyle(Style::MIN_HEIGHT, 30);
}

Ref<SpinnerList> DateSpinnerSkinPhone::createWheel() const {
    const Ref<SpinnerList> wheel = DateSpinnerSkin::createWheel();
    wheel->setRowFactory([] { return make<DateSpinnerRendererPhone>(); });
    wheel->setPercentHeight(100);
    return wheel;
}

SpinnerListContainerSkinPhone::SpinnerListContainerSkinPhone() {
    _cornerRadius = 10;
    _borderThickness = 2;
    _selectionBandHeight = 96;
}

}  // namespace tidewheel::moxui
