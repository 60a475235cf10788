#pragma once

// The microphone that says the clue again. A tap acts at once, and pointing at it does nothing.

#include "framework/shared/display/ButtonClip.h"

namespace tidewheel::games::zumi::weather {

class MicroButtonClip : public shared::ButtonClip {
public:
    explicit MicroButtonClip(Clip* clip) : ButtonClip(clip, Mode::Mouse) {}

    void restoreIdleState() { setState(STATE_IDLE); }

protected:
    void clickBehavior() override;
    void rollOverBehavior() override {}
    void rolloutHandler(const Event&) override {}
};

}  // namespace tidewheel::games::zumi::weather
