#pragma once

// The developer panel's tab of actions: on the family layer, the account, the synchronisation, some screens, the
// support mail and the rate prompt.

#include "toolkit/Navigators.h"

namespace tidewheel::moxui {

class DebugToolView : public toolkit::View {
public:
    DebugToolView();
};

}  // namespace tidewheel::moxui
