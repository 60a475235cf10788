/*
 * Hands startApplication and prepareLaunch to runInWindow, whose result becomes the exit code of
 * the process.
 */
#include "stage/host/StageWindow.h"
#include "weather/Start.h"

int main(int argc, char** argv) {
    return tidewheel::runInWindow(argc, argv, tidewheel::games::zumi::weather::startApplication,
                                  tidewheel::games::zumi::weather::prepareLaunch);
}
