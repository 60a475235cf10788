/*
 * Holds the view and the dispatcher weakly, so that either may go first; send() then falls silent
 * and assetProvider() returns null.
 */
#include "framework/razover/ViewDecorator.h"

namespace tidewheel::razover {

void ViewDecorator::decorate(moxcommon::IDecoratable* decoratable, EventDispatcher* dispatcher) {
    const auto decorated = as<View>(decoratable);
    if (!decorated)
        return;
    // Both are set before the hook runs, so decorateView() can already use view(), listen() and
    // send().
    _view = decorated;
    setDispatcher(dispatcher);
    decorateView(*decorated);
}

void ViewDecorator::dispose() {
    setDispatcher(nullptr);
    _view.reset();
    AbstractDecorator::dispose();
}

Ref<moxcommon::IAssetProvider> ViewDecorator::assetProvider() const {
    const auto decorated = view();
    return decorated ? decorated->assetProvider() : nullptr;
}

void ViewDecorator::setDispatcher(EventDispatcher* dispatcher) {
    // Passing the present dispatcher again also drops this decorator's listeners on it.
    if (const auto former = std::exchange(_dispatcher, dispatcher).lock())
        former->removeEventListeners(this);
}

void ViewDecorator::send(const Event& event) {
    if (const auto dispatcher = _dispatcher.lock())
        dispatcher->dispatchEvent(event);
}

}  // namespace tidewheel::razover
