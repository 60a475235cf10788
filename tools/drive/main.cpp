/*
 * Runs the driver's command language on the weather game's starter.
 */
#include "drive/Script.h"
#include "weather/Start.h"

int main(int argc, char** argv) {
    return tidewheel::drive(argc, argv, tidewheel::games::zumi::weather::startApplication);
}
