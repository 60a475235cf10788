#pragma once

// A sound that stops where it is when its parent sleeps, and goes on from there.
// Any wake-up starts one that is not playing, so adding it to an awake parent does too.

#include "appbase/component/sleep/SleepableDispatcher.h"
#include "stage/sound/Sound.h"

namespace tidewheel::component {

class SleepableSound : public SleepableDispatcher {
public:
    enum class Repeat { Once, Loop };
    using CompleteCallback = std::function<void()>;

    explicit SleepableSound(Ref<Sound> sound, Repeat repeat = Repeat::Once, double volume = 1,
                            CompleteCallback onComplete = {});

    // Stops any playback, and starts over with these.
    void init(Ref<Sound> sound, Repeat repeat = Repeat::Once, double volume = 1, CompleteCallback onComplete = {});

    const Ref<Sound>& sound() const { return _sound; }
    void setSound(Ref<Sound> sound) { _sound = std::move(sound); }
    bool loop() const { return _repeat == Repeat::Loop; }
    void setRepeat(Repeat repeat) { _repeat = repeat; }
    double volume() const { return _volume; }
    void setVolume(double volume);
    // Not called for a loop.
    void setSoundCompleteCallback(CompleteCallback onComplete) { _onComplete = std::move(onComplete); }

    // Null when stopped.
    const Ref<SoundChannel>& soundChannel() const { return _channel; }
    // Stays true after the end, until stop().
    bool isPlaying() const { return _isPlaying; }

    // From the beginning.
    void play();
    void stop();
    void sleep() override;
    void wakeup() override;
    void dispose() override;

private:
    void playFrom(double position);
    void onSoundComplete();

    Ref<Sound> _sound;
    Repeat _repeat;
    double _volume;
    CompleteCallback _onComplete;
    Ref<SoundChannel> _channel;
    double _resumePosition = 0;
    bool _isPlaying = false;
};

}  // namespace tidewheel::component
