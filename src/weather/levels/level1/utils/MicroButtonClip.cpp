/*
 * Handles a tap by lowering the shield, listening for the clip's end before starting the over
 * state, then announcing the click; that end restores idle.
 */
#include "weather/levels/level1/utils/MicroButtonClip.h"

#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/sequence/CueHandlerClip.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;

void MicroButtonClip::clickBehavior() {
    ScreenShield::hide();
    mc()->addEventListener(CueEvent::END, this, &MicroButtonClip::restoreIdleState, {.once = true});
    setState(STATE_OVER);
    announce(ClipEvent::CLICK);
}

}  // namespace tidewheel::games::zumi::weather
