/*
 * Ties a skin to its host: the host takes its preferred size from the skin, gives it its own size
 * and passes on its state. attachSkin() runs when the host is built and again when the factory or
 * the skin style changes. The elements of a container are in a group that the container owns and
 * the skin only shows, so they outlast a change of skin.
 */
#include "toolkit/Skin.h"

#include "toolkit/style/Colors.h"

namespace tidewheel::toolkit {
namespace {

class ContentGroup : public Group {
protected:
    const Component& spacingSource() const override {
        const Component* skin = ancestor<Skin>();
        return skin ? *skin : *this;
    }
};

}  // namespace

void Skin::stateChanged(const QString&) {
    setAlpha(isDisabledState() ? style(Style::DISABLED_ALPHA).toNumber(0.5) : 1);
    invalidateLayout();
    redraw();
}

void Skin::tint(DisplayObject* art, QRgb baseColor) const {
    ColorTransform transform = tintFrom(baseColor, style(Style::TINT_COLOR).toColor(baseColor));
    // The new transform would otherwise replace the alpha that the art has.
    transform.alphaMultiplier = art->alpha();
    art->setColorTransform(transform);
}

void SkinnableComponent::setSkinFactory(SkinFactory factory) {
    _skinFactory = std::move(factory);
    // Before the host is built the factory is only stored, for createChildren() to use.
    if (_skin)
        attachSkin();
}

void SkinnableComponent::createChildren() {
    attachSkin();
}

void SkinnableComponent::attachSkin() {
    if (_skin)
        _skin->removeFromParent();
    _skinName = style(Style::SKIN).toText();
    if (_skinFactory)
        _skin = _skinFactory();
    else
        _skin = _skinName.isEmpty() ? createStandardSkin() : StyleSheets::instance().createSkin(_skinName);
    // Host and style source are set before the skin is added, because building it may need them:
    // ContainerSkin fetches its content group from the host.
    _skin->_host = this;
    _skin->setStyleSource(this);
    addChildAt(_skin, 0);
    skinAttached();
    invalidateSkinState();
}

void SkinnableComponent::redrawSkin() {
    if (_skin)
        _skin->restyle();
}

void SkinnableComponent::commitProperties() {
    // A factory overrides the style. Without one, the skin is replaced only if its name differs,
    // since a style change with an empty name also leads here.
    if (!_skinFactory && style(Style::SKIN).toText() != _skinName)
        attachSkin();
    _skin->setCurrentState(skinState());
}

QSizeF SkinnableComponent::measure() {
    return _skin->preferredSize();
}

void SkinnableComponent::layOut(QSizeF size) {
    _skin->setActualSize(size);
}

void SkinnableComponent::styleChanged(const QString& name) {
    Component::styleChanged(name);
    if (name.isEmpty() || name == Style::SKIN)
        invalidateProperties();
}

SkinnableContainer::SkinnableContainer() : _content(make<ContentGroup>()) {
    addStyleKind("Container");
}

Ref<Skin> SkinnableContainer::createStandardSkin() const {
    return make<ContainerSkin>();
}

void ContainerSkin::createChildren() {
    _content = &host<SkinnableContainer>()->contentGroup();
    addChild(_content);
}

QSizeF ContainerSkin::measure() {
    return _content->preferredSize();
}

void ContainerSkin::layOut(QSizeF) {
    _content->place(area());
}

}  // namespace tidewheel::toolkit
