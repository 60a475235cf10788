#pragma once

// The base of the decorators of the overlay, the game menu and the reward dashboard: it remembers, without owning
// them, the view that it decorates and the dispatcher on which that view's decorators talk.

#include "appbase/moxcommon/decorator/SpriteAssetDependentDecoratable.h"

namespace tidewheel::razover {

class ViewDecorator : public moxcommon::AbstractDecorator {
public:
    using View = moxcommon::SpriteAssetDependentDecoratable;

    // Leaves any other kind of view alone.
    void decorate(moxcommon::IDecoratable* decoratable, EventDispatcher* dispatcher = nullptr) final;
    void dispose() override;

    // Null until it has decorated.
    Ref<moxcommon::IAssetProvider> assetProvider() const;
    // Stops listening on the former one.
    void setDispatcher(EventDispatcher* dispatcher);

protected:
    virtual void decorateView(View& view) = 0;

    Ref<View> view() const { return _view.lock(); }
    // These two do nothing without a dispatcher.
    void send(const Event& event);

    template <class Decorator, class Method>
    void listen(const QString& type, Decorator* self, Method method) {
        if (const auto dispatcher = _dispatcher.lock())
            dispatcher->addEventListener(type, self, method);
    }

private:
    Weak<View> _view;
    Weak<EventDispatcher> _dispatcher;
};

}  // namespace tidewheel::razover
