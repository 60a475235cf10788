/*
 * Runs the weather game's startApplication in a window and returns the result as the exit status.
 */
#include "games/zumi/weather/Start.h"
#include "runtime/host/StageWindow.h"

int main(int argc, char** argv) {
    return tidewheel::runInWindow(argc, argv, tidewheel::games::zumi::weather::startApplication);
}
