/*
 * Skins that put a picture behind their content, or paint a gradient. Each picture is added before
 * the base class builds its own children, so it lies beneath them, and layOut() later fits and
 * tints it where the skin calls for that. The button and container skins fall back to their base
 * class when the styles name no picture, whereas the box skins have art from their constructor.
 */
#include "family/moxui/skin/BackgroundSkins.h"

#include "family/moxui/skin/SkinArt.h"

#include <QPainter>

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

// Null when the styles name no picture.
Ref<Image> addBackgroundArt(Skin& skin) {
    const QString source = skin.style(Style::BACKGROUND_IMAGE).toText();
    if (source.isEmpty())
        return nullptr;
    const Ref<Image> art = make<Image>(source);
    art->setName("background");
    skin.addChild(art);
    return art;
}

}  // namespace

void BackgroundButtonSkin::createChildren() {
    _background = addBackgroundArt(*this);
    ButtonSkinBase::createChildren();
}

QSizeF BackgroundButtonSkin::measure() {
    return _background ? _background->pictureSize() : ButtonSkinBase::measure();
}

void BackgroundButtonSkin::layOut(QSizeF size) {
    ButtonSkinBase::layOut(size);
    if (!_background)
        return;
    // While pressed, the picture loses 2 on each side: in an area of 100 x 40 it becomes 96 x 36
    // and stays centred.
    const double dip = isDownState() ? 2 : 0;
    _background->place(area().adjusted(dip, dip, -dip, -dip));
    tint(_background, style(SkinArt::BASE_COLOR).toColor(SkinArt::BLUE));
}

void BackgroundButtonSkin::stateChanged(const QString& state) {
    ButtonSkinBase::stateChanged(state);
    if (_background) {
        // Hands the skin's alpha to the picture and resets the skin, so a faded state does not
        // fade the label with it.
        _background->setAlpha(alpha());
        setAlpha(1);
    }
}

void BackgroundContainerSkin::createChildren() {
    _background = addBackgroundArt(*this);
    ContainerSkin::createChildren();
}

QSizeF BackgroundContainerSkin::measure() {
    return _background ? _background->pictureSize() : ContainerSkin::measure();
}

void BackgroundContainerSkin::draw(QPainter& painter) const {
    if (!_background)
        ContainerSkin::draw(painter);
}

void BackgroundContainerSkin::stateChanged(const QString&) {
    setAlpha(isDisabledState() ? 0.15 : 1);
    if (_background)
        _background->setAlpha(alpha());
}

template <class Base>
BoxSkin<Base>::BoxSkin() : _backgroundClass(SkinArt::BackgroundBoxSkinFXG) {}

template <class Base>
void BoxSkin<Base>::createChildren() {
    // Inside a template the base is not known yet, so "this->template" is needed for
    // addPart<Image> to be read as a template call.
    _background = this->template addPart<Image>("background", _backgroundClass, Image::Fill::Stretch);
    Base::createChildren();
}

template <class Base>
void BoxSkin<Base>::layOut(QSizeF size) {
    Base::layOut(size);
    _background->place(this->area());
    this->tint(_background, SkinArt::BOX_GREY);
}

// The bodies live in this file, so other files can link only to the kinds instantiated here. A
// BoxSkin over another base needs its own line.
template class BoxSkin<Skin>;
template class BoxSkin<ContainerSkin>;

void ProfileSelectionScreenSkinPhone::draw(QPainter& painter) const {
    const QList<QRgb> colors = style(Style::BACKGROUND_COLOR).toColors();
    // The ends are fixed and do not follow the skin's height: a skin 400 high shows only about
    // half of the change, and below 819.2 the second colour goes on. A single colour fills both
    // stops; none at all gives black.
    QLinearGradient gradient(0, -3.21, 0, 819.2);
    gradient.setColorAt(0, QColor(colors.value(0)));
    gradient.setColorAt(1, QColor(colors.value(1, colors.value(0))));
    painter.fillRect(area(), gradient);
}

}  // namespace tidewheel::moxui
