#pragma once

// Opens a character's mouth with the loudness of its voice, measured against the loudest moment so far.
// The mouth is the clip's child "mouth", whose frames go from closed to wide open.

#include "appbase/timer/ManagedTimer.h"
#include "stage/clip/Clip.h"
#include "stage/sound/SoundChannel.h"

namespace tidewheel::games::shared {

class Lipsynch : public Object {
public:
    Lipsynch(Ref<Clip> clip, Ref<SoundChannel> channel);
    ~Lipsynch() override { stop(); }

    // Follows a voice that has been resumed on another channel.
    void setSoundChannel(Ref<SoundChannel> channel) { _channel = std::move(channel); }
    void start() { _timer->start(); }
    void stop() { _timer->stop(); }
    // Also stops the voice.
    void destroy();

private:
    void updateMouthClip();

    Ref<Clip> _clip;
    Ref<SoundChannel> _channel;
    Ref<timer::ManagedTimer> _timer;
    double _highestLevel = 0;
};

}  // namespace tidewheel::games::shared
