#pragma once

// A decorator adds one feature to a view. The view loads what its decorators depend on, lets each decorate it in list
// order, and passes start, sleep and disposal on to them.

#include "appbase/component/sleep/SleepableDispatcher.h"

namespace tidewheel::moxcommon {

class IAssetDependent;
class IDecorator;

using Decorators = QList<Ref<IDecorator>>;

class IDecoratable : public virtual component::ISleepable, public virtual component::IDisposable {
public:
    virtual void init(const Decorators& decorators) = 0;
    virtual void start() = 0;
};

// The view owns its decorators, so they may keep it, and the dispatcher, only weakly.
class IDecorator : public virtual component::ISleepable, public virtual component::IDisposable {
public:
    // `dispatcher` is where the decorators and the view's owner talk to each other.
    virtual void decorate(IDecoratable* decoratable, EventDispatcher* dispatcher = nullptr) = 0;
    // May come before decorate(), and more than once.
    virtual void start() = 0;
};

class IAssetDependentDecorator : public virtual IDecorator {
public:
    // Called before any load starts.
    virtual void addDependencies(IAssetDependent* view) = 0;
};

class AbstractDecorator : public component::SleepableDispatcher, public virtual IDecorator {
public:
    void decorate(IDecoratable*, EventDispatcher* = nullptr) override {}
    void start() override {}
};

}  // namespace tidewheel::moxcommon
