#include "core/core/FrameTicker.h"

#include "core/core/Clock.h"
#include "core/core/Scheduler.h"

#include <cmath>

namespace tidewheel::inline runtime {

FrameTicker& FrameTicker::instance() {
    static Immortal<Ref<FrameTicker>> ticker(make<FrameTicker>());
    return **ticker;
}

void FrameTicker::addListener(EventListener listener) {
    EventDispatcher::addListener(std::move(listener));
    scheduleFrame();
}

// Frames lie on a fixed grid, so a late frame does not delay the ones after it. The first comes at once: nothing is
// gained by showing the first picture a frame later.
void FrameTicker::scheduleFrame() {
    if (std::exchange(_scheduled, true))
        return;
    if (!_hasTicked) {
        Scheduler::post([this] { tick(); });
        return;
    }
    const double now = Clock::now();
    Scheduler::after(nextFrameAfter(now) - now, [this] { tick(); });
}

double FrameTicker::nextFrameAfter(double time) const {
    constexpr double ROUNDING = 1e-6;
    return (std::floor(time / frameDuration() + ROUNDING) + 1) * frameDuration();
}

void FrameTicker::tick() {
    _hasTicked = true;
    dispatchEvent(Event(Event::ENTER_FRAME));
    _scheduled = false;
    if (hasEventListener(Event::ENTER_FRAME))
        scheduleFrame();
}

}  // namespace tidewheel::inline runtime
