/*
 * Answers a click: hides the screen shield, shows the over state and announces the click, then
 * goes back to idle at the next END cue.
 */
#include "games/zumi/weather/levels/level1/utils/MicroButtonClip.h"

#include "games/shared/display/ScreenShield.h"
#include "games/shared/sequence/CueHandlerClip.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;

void MicroButtonClip::clickBehavior() {
    ScreenShield::hide();
    // Added before the state changes, so that an END this brings on is not missed.
    mc()->addEventListener(CueEvent::END, this, &MicroButtonClip::restoreIdleState, {.once = true});
    setState(STATE_OVER);
    announce(ClipEvent::CLICK);
}

}  // namespace tidewheel::games::zumi::weather
