#include "sdk/utils/service/GatewayStall.h"

#include "sdk/utils/SDKLogger.h"

#include <utility>

namespace tidewheel::platform::sdk::GatewayStall {

namespace {

// The one remoting connection serves the whole program, and so does what is known of its gateway.
bool noted = false;
bool skip = false;

}  // namespace

bool isNoted() {
    return noted;
}

void note(bool stalled) {
    if (std::exchange(noted, stalled) != stalled)
        sdkLog().info(stalled ? "The gateway keeps requests waiting" : "The gateway answers again");
}

void setSkip(bool on) {
    skip = on;
}

bool isSkipping() {
    return skip;
}

bool skipsCalls() {
    return skip && noted;
}

}  // namespace tidewheel::platform::sdk::GatewayStall
