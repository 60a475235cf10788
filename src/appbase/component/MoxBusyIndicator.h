#pragma once

#include "appbase/timer/ManagedTimer.h"
#include "toolkit/controls/BusyIndicator.h"

namespace tidewheel::component {

// A spinner that stands still while the application sleeps.
class MoxBusyIndicator : public toolkit::BusyIndicator {
protected:
    Ref<Timer> createTimer(int interval) override { return make<timer::ManagedTimer>(interval); }
};

}  // namespace tidewheel::component
