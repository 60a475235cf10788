#pragma once

// The toolkit's containers, passing sleep on to their sleepable children. They pause nothing of their own.

#include "appbase/component/sleep/Sleepable.h"
#include "toolkit/PopUpManager.h"

namespace tidewheel::component {

class SleepableUIComponent : public toolkit::Component, public Sleepable {};

class SleepableGroup : public toolkit::Group, public Sleepable {
public:
    using Group::Group;
};

class SleepableContainer : public toolkit::SkinnableContainer, public Sleepable {};

class SleepablePopup : public toolkit::PopUpContainer, public Sleepable {};

}  // namespace tidewheel::component
