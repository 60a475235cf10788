#pragma once

// Adds up the playing channels and feeds the world's AudioOutput. It rests while nothing plays or nothing is heard.

#include "core/core/Signal.h"
#include "stage/sound/SoundChannel.h"

namespace tidewheel::inline runtime {

class Mixer : public Object {
public:
    static Mixer& instance();

    // Sent for every channel as it starts, a resumed sound's too.
    Signal<Ref<SoundChannel>>& started() { return _started; }

    void add(Ref<SoundChannel> channel);

private:
    void feedAfter(double milliseconds);
    void feed();
    std::vector<std::int16_t> mix(int frameCount);

    std::vector<Ref<SoundChannel>> _channels;
    Scheduler::TaskId _nextFeed;
    Signal<Ref<SoundChannel>> _started;
};

}  // namespace tidewheel::inline runtime
