#pragma once

// Whether the gateway keeps requests waiting: noted when a remoting call or the connection probe has waited out its
// time-out, and forgotten as soon as the gateway is heard from again.
//
// A stalled gateway would otherwise cost each call that follows a time-out of its own, one after another. While the
// skip is on, a remoting call made during a stall fails at once, as over a refused connection, so that callers take
// their offline answer without waiting.

namespace tidewheel::platform::sdk::GatewayStall {

bool isNoted();
void note(bool stalled);

void setSkip(bool skip);
// Whether calls are skipped once a stall is noted.
bool isSkipping();
// Whether a call made now should fail at once.
bool skipsCalls();

}  // namespace tidewheel::platform::sdk::GatewayStall
