#pragma once

// The game's four fixed channels, each playing one sound at a time: 1 to 3 for effects, 4 for looping music.
// The voices of sequences do not go through them.

#include "stage/sound/Sound.h"

namespace tidewheel::games::shared {

// One channel.
class SoundComponent : public Object {
public:
    // Stops what it plays. `soundComplete` is called when a sound that does not loop has played to its end.
    void playSFX(Ref<Sound> sound, double volume = 1, bool loop = false, std::function<void()> soundComplete = {});
    void stop();
    void pause();
    // Goes on from the pause; a looping sound starts again from its beginning.
    void resume();

    // From a start or resume until a pause or stop.
    bool isPlaying() const { return _isPlaying; }
    Ref<SoundChannel> soundChannel() const { return _soundChannel; }
    Ref<Sound> currentSFX() const { return _currentSFX; }
    double currentVolume() const { return _currentVolume; }
    // Takes effect at the next resume.
    void setCurrentVolume(double volume) { _currentVolume = volume; }

private:
    void startAt(double position);
    void onSoundComplete();

    Ref<SoundChannel> _soundChannel;
    Ref<Sound> _currentSFX;
    double _currentVolume = 1;
    bool _loop = false;
    bool _isPlaying = false;
    std::function<void()> _soundComplete;
};

class SoundPlayer {
public:
    SoundPlayer() = delete;

    // Reports a null sound, and then never calls back; throws Error for a channel that does not exist.
    // Wrap `onComplete` in weakly().
    static void playSFX(Ref<Sound> sound, int channel, double volume = 1, bool loop = false,
                        std::function<void()> onComplete = {});
    // After the same tests as playSFX().
    static Ref<SoundComponent> getSoundComponent(const Sound* sound, int channel);
    static void stopChannel(int channel);
    static void stopAllChannels();

    static void playMusic(Ref<Sound> sound, double volume = 1) { playSFX(std::move(sound), MUSIC, volume, true); }
    static void stopMusic() { stopChannel(MUSIC); }
    static void pauseMusic() { component(MUSIC)->pause(); }
    static void resumeMusic() { component(MUSIC)->resume(); }

    // Pause and resume all four. A sound started meanwhile plays at once.
    static void sleep();
    static void wakeup();
    static void destroy() { stopAllChannels(); }

private:
    static constexpr int MUSIC = 4;

    // Null for a channel that does not exist.
    static Ref<SoundComponent> component(int channel);

    static inline bool _isSleeping = false;
};

}  // namespace tidewheel::games::shared
