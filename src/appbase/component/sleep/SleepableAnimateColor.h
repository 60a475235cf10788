#pragma once

// Flashes a form's empty fields from white to red and back, and pauses with its parent.

#include "appbase/component/sleep/Sleepable.h"
#include "toolkit/Effects.h"

namespace tidewheel::component {

class SleepableAnimateColor : public toolkit::AnimateColor, public Sleepable {
public:
    explicit SleepableAnimateColor(toolkit::Component* target = nullptr);

    Ref<ISleepable> parentSleepableContainer() const { return _parent.lock(); }
    void setParentSleepableContainer(ISleepable* parent);

    void sleep() override;
    void wakeup() override;

private:
    Weak<ISleepable> _parent;
    bool _pausedBySleep = false;
};

}  // namespace tidewheel::component
