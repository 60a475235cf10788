/*
 * Puts the clip on its glow frame at once and leaves a managed timeout to bring the idle frame.
 */
#include "framework/shared/display/GlowClip.h"

namespace tidewheel::games::shared {

GlowClip::GlowClip(Clip* clip, const Frame& glowFrame, Frame idleFrame, double duration, Mode mode) {
    if (mode == Mode::Stop)
        clip->gotoAndStop(glowFrame);
    else
        clip->gotoAndPlay(glowFrame);

    const auto showIdle = [clip, idle = std::move(idleFrame)] {
        // Without the idle label the clip stays as it is; a frame number goes unchecked.
        if (!idle.isLabel() || clip->hasLabel(idle.label()))
            clip->gotoAndStop(idle);
    };
    _timer = timer::setManagedTimeout(weakly(clip, showIdle), duration);
}

void GlowClip::stopTimer() {
    _timer->clearTimeout();
}

}  // namespace tidewheel::games::shared
