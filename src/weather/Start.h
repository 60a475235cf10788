#pragma once

// Wires the application together. The window and the driver both start it here.

#include "stage/host/Launch.h"

namespace tidewheel::games::zumi::weather {

void startApplication(Stage& stage, const LaunchOptions& options);
// Begins to decode the launch picture while the window's toolkit starts, so that the first frame need not wait for it.
void prepareLaunch(const LaunchOptions& options);

}  // namespace tidewheel::games::zumi::weather
