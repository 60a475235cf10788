/*
 * Plays one sound at a time and carries its position across sleep. playFrom() opens a channel and
 * stop() gives it up; sleep() and wakeup() are built on these two, with _resumePosition linking
 * them. Repeating is done here, by starting again when the channel reports completion.
 */
#include "appbase/component/sleep/SleepableSound.h"

#include "core/core/Log.h"

namespace tidewheel::component {

namespace {

constexpr Logger logger("SleepableSound");

}  // namespace

SleepableSound::SleepableSound(Ref<Sound> sound, Repeat repeat, double volume, CompleteCallback onComplete)
    : _sound(std::move(sound)), _repeat(repeat), _volume(volume), _onComplete(std::move(onComplete)) {}

void SleepableSound::init(Ref<Sound> sound, Repeat repeat, double volume, CompleteCallback onComplete) {
    stop();
    _sound = std::move(sound);
    _repeat = repeat;
    _volume = volume;
    _onComplete = std::move(onComplete);
    // Keeps the former sound's position from being applied to the new one.
    _resumePosition = 0;
}

void SleepableSound::setVolume(double volume) {
    _volume = volume;
    if (_channel)
        _channel->setVolume(volume);
}

void SleepableSound::play() {
    stop();
    playFrom(0);
}

void SleepableSound::stop() {
    // The member is emptied first, so a second stop() finds nothing to do.
    if (const auto channel = std::exchange(_channel, nullptr)) {
        channel->stop();
        channel->removeEventListeners(this);
        _isPlaying = false;
    }
}

void SleepableSound::sleep() {
    if (!_isPlaying)
        return;
    SleepableDispatcher::sleep();
    if (_channel) {
        // Read before stop(), which drops the channel. A sound put to sleep at position 1200
        // continues from 1200 on waking.
        _resumePosition = _channel->position();
        stop();
    }
}

void SleepableSound::wakeup() {
    SleepableDispatcher::wakeup();
    // stop() cleared _isPlaying during sleep, which is what lets the sound start again here.
    if (!_isPlaying && _sound)
        playFrom(_resumePosition);
}

void SleepableSound::dispose() {
    stop();
    _sound = nullptr;
}

void SleepableSound::playFrom(double position) {
    _isPlaying = true;
    _channel = _sound ? _sound->play(position, 0, _volume) : nullptr;
    if (_channel)
        _channel->addEventListener(Event::SOUND_COMPLETE, this, &SleepableSound::onSoundComplete, {.once = true});
    else
        logger.warn("SleepableSound error : {0} cannot be played", _sound ? _sound->url() : "no sound");
}

void SleepableSound::onSoundComplete() {
    _resumePosition = 0;
    if (loop())
        play();
    else if (const auto onComplete = _onComplete)
        onComplete();
}

}  // namespace tidewheel::component
