#pragma once

#include "core/core/Object.h"

namespace tidewheel::moxui {

// Tells the parent, for every connection failure that reaches the bus, that the operation needs a connection or that
// the platform is unavailable for now.
class OfflineManager : public Object {
public:
    OfflineManager();
};

}  // namespace tidewheel::moxui
