#pragma once

// Shows a clip's glow frame for a while, and then its idle frame. It need not be kept.

#include "appbase/timer/ManagedTimer.h"
#include "stage/clip/Clip.h"

namespace tidewheel::games::shared {

class GlowClip : public Object {
public:
    enum class Mode { Stop, Play };

    GlowClip(Clip* clip, const Frame& glowFrame, Frame idleFrame, double duration = 1500, Mode mode = Mode::Stop);

    // Leaves the clip on its glow frame.
    void stopTimer();

private:
    Ref<timer::ManagedTimeoutTimer> _timer;
};

}  // namespace tidewheel::games::shared
