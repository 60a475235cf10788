#pragma once

// The heartbeat of everything that moves: sends Event::ENTER_FRAME at the frame rate, for as long as anyone listens.

#include "core/core/EventDispatcher.h"

namespace tidewheel::inline runtime {

class FrameTicker : public EventDispatcher {
public:
    // Listener priorities that put a frame's work in order. Ordinary listeners, at 0, come after the tweens.
    static constexpr int CLIPS = 200;
    static constexpr int TWEENS = 100;
    static constexpr int LAYOUT = -100;
    static constexpr int PAINT = -200;

    static FrameTicker& instance();

    double frameRate() const { return _frameRate; }
    void setFrameRate(double framesPerSecond) { _frameRate = framesPerSecond; }
    // In milliseconds.
    double frameDuration() const { return 1000 / _frameRate; }
    // When the first frame after `time` is due, on the grid that every frame after the first keeps to.
    double nextFrameAfter(double time) const;

protected:
    void addListener(EventListener listener) override;

private:
    void scheduleFrame();
    void tick();

    double _frameRate = 24;
    bool _scheduled = false;
    bool _hasTicked = false;
};

}  // namespace tidewheel::inline runtime
