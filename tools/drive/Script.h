#pragma once

// The driver's command language (docs/driver.md): one command a line, from a file or standard input.
//
// The application is full of process-wide state, so a restart is a real one: the process replaces itself, and goes on
// at the next line with the same work folder.

#include "stage/host/Launch.h"

namespace tidewheel {

// The whole of a driver program: parses the arguments, runs the script and returns the exit status.
int drive(int argc, char** argv, const ApplicationStarter& start);

}  // namespace tidewheel
