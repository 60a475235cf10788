#pragma once

// The base of every view of the parents' centre. The frame passes sleep on to the view on display, and calls init()
// and destroy() as the centre opens and closes, besides whatever the view does on its own activation; so both must
// bear being called twice in a row.

#include "appbase/component/sleep/Sleepable.h"
#include "family/moxui/parent/navigation/IDestroyable.h"
#include "toolkit/Navigators.h"

namespace tidewheel::moxui {

class SleepableView : public toolkit::View, public component::Sleepable, public virtual IDestroyable {
public:
    // Of what a guest may see but not use.
    static constexpr double DISABLED_ALPHA = 0.1;

protected:
    void goBack() {
        if (const auto stack = navigator())
            stack->popView();
    }
};

}  // namespace tidewheel::moxui
