/*
 * Keeps a fixed set of sound channels and starts, stops, pauses and resumes sounds on them. A
 * channel number leads to the component that holds that channel's sound, volume and callback. Both
 * a first start and a resume go through startAt(), which replaces the channel object and listens
 * for the end of the sound.
 */
#include "framework/shared/sound/SoundPlayer.h"

#include "core/core/Log.h"
#include "framework/cubbyhub/SDKUtils.h"

namespace tidewheel::games::shared {
namespace {

constexpr Logger logger("SoundComponent");
constexpr int LOOP_COUNT = 999;

const std::vector<Ref<SoundComponent>>& components() {
    // There must be MUSIC of them, since component() indexes this list up to MUSIC - 1.
    static Immortal<std::vector<Ref<SoundComponent>>> all(
        std::vector{make<SoundComponent>(), make<SoundComponent>(), make<SoundComponent>(), make<SoundComponent>()});
    return *all;
}

}  // namespace

void SoundComponent::playSFX(Ref<Sound> sound, double volume, bool loop, std::function<void()> soundComplete) {
    // Comes first, because stop() resets the sound and volume that are set below.
    stop();
    _currentSFX = std::move(sound);
    _currentVolume = volume;
    _loop = loop;
    _soundComplete = std::move(soundComplete);
    startAt(0);
}

void SoundComponent::stop() {
    if (!_soundChannel)
        return;
    std::exchange(_soundChannel, nullptr)->stop();
    _currentSFX = nullptr;
    _currentVolume = 1;
    _isPlaying = false;
}

void SoundComponent::pause() {
    // The channel object is kept, so that resume() can read its position.
    if (std::exchange(_isPlaying, false) && _soundChannel)
        _soundChannel->stop();
}

void SoundComponent::resume() {
    // A sound that has ended has no _currentSFX and stays silent. One paused at position 1200 goes
    // on from 1200, or from 0 if it loops.
    if (!_isPlaying && _soundChannel && _currentSFX)
        startAt(_loop ? 0 : _soundChannel->position());
}

void SoundComponent::startAt(double position) {
    _isPlaying = true;
    _soundChannel = _currentSFX ? _currentSFX->play(position, _loop ? LOOP_COUNT : 0, _currentVolume) : nullptr;
    if (_soundChannel)
        _soundChannel->addEventListener(Event::SOUND_COMPLETE, this, &SoundComponent::onSoundComplete);
    else
        logger.debug("SoundComponent error : the sound cannot be played");
}

void SoundComponent::onSoundComplete() {
    if (_loop)
        return;
    _currentSFX = nullptr;
    // The callback is taken out before it runs, so it may start a sound here with a callback of
    // its own.
    if (const auto callback = std::exchange(_soundComplete, nullptr))
        callback();
}

void SoundPlayer::playSFX(Ref<Sound> sound, int channel, double volume, bool loop, std::function<void()> onComplete) {
    if (const auto player = getSoundComponent(sound, channel))
        player->playSFX(std::move(sound), volume, loop, std::move(onComplete));
}

Ref<SoundComponent> SoundPlayer::getSoundComponent(const Sound* sound, int channel) {
    if (!sound) {
        cubbyhub::SDKUtils::reportError("SoundPlayer : ERROR : sound null");
        return nullptr;
    }
    if (!component(channel))
        throw Error("SoundPlayer : ERROR : invalid sound channel");
    return component(channel);
}

void SoundPlayer::stopChannel(int channel) {
    if (const auto player = component(channel))
        player->stop();
}

void SoundPlayer::stopAllChannels() {
    std::ranges::for_each(components(), &SoundComponent::stop);
}

void SoundPlayer::sleep() {
    if (!std::exchange(_isSleeping, true))
        std::ranges::for_each(components(), &SoundComponent::pause);
}

void SoundPlayer::wakeup() {
    // Does nothing without an earlier sleep(). A sound started since then is already playing, and
    // resume() leaves it alone.
    if (std::exchange(_isSleeping, false))
        std::ranges::for_each(components(), &SoundComponent::resume);
}

Ref<SoundComponent> SoundPlayer::component(int channel) {
    // Channels count from 1: 4 gives index 3, while 0 and 5 give null.
    return channel >= 1 && channel <= MUSIC ? components()[size_t(channel - 1)] : nullptr;
}

}  // namespace tidewheel::games::shared
