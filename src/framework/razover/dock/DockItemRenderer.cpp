/*
 * Keeps position and scale apart from the sprite, so that a renderer can be placed before its view
 * exists, and tells decorators of changes by event.
 */
#include "framework/razover/dock/DockItemRenderer.h"

namespace tidewheel::razover {

Sprite* BaseDockItemRenderer::view() {
    if (!_view) {
        _view = createView();
        // Catches up on what was set before there was a view.
        applyProperties();
    }
    return _view;
}

void BaseDockItemRenderer::setPosition(QPointF position) {
    _position = position;
    if (_view)
        applyProperties();
}

// Sends no change event itself; the caller has to lay out again.
void BaseDockItemRenderer::setScale(double scaleX, double scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    if (_view)
        applyProperties();
}

// The place and scale remain, so a later view() would build a new sprite with them.
void BaseDockItemRenderer::dispose() {
    SleepableDispatcher::dispose();
    _view.reset();
}

Ref<Sprite> BaseDockItemRenderer::createView() {
    const auto view = make<Sprite>();
    view->setMouseEnabled(false);
    view->setMouseChildren(false);
    return view;
}

void BaseDockItemRenderer::applyProperties() {
    _view->setPosition(_position);
    _view->setScaleX(_scaleX);
    _view->setScaleY(_scaleY);
}

void BaseDockItemRenderer::invalidateLayout() {
    dispatchEvent(DockItemRendererEvent(DockItemRendererEvent::ITEM_RENDERER_CHANGED));
}

void BaseDockItemRendererDecorator::decorate(IDockItemRenderer& renderer) {
    renderer.addEventListener(DockItemRendererEvent::ITEM_RENDERER_CHANGED, this,
                              &BaseDockItemRendererDecorator::onRendererChanged);
    // The reference keeps the renderer alive until dispose().
    _renderers.emplace_back(&renderer);
    internalDecorate(renderer);
}

void BaseDockItemRendererDecorator::dispose() {
    for (; !_renderers.empty(); _renderers.pop_back()) {
        // Comes before the hook, so that changes made while undoing the decoration do not decorate
        // again.
        _renderers.back()->removeEventListeners(this);
        internalDisposeItemRenderer(*_renderers.back());
    }
    internalDispose();
}

}  // namespace tidewheel::razover
