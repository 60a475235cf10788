/*
 * Runs one playing on two timelines that start together. The clock gives the position, the peak
 * and the end, while mixInto() moves a frame counter of its own as output is asked for.
 * hasMoreToMix() joins the two, and finish() freezes the position.
 */
#include "stage/sound/SoundChannel.h"

#include "core/core/Clock.h"
#include "stage/sound/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace tidewheel::inline runtime {
namespace {

// In milliseconds.
constexpr double PEAK_WINDOW = 25;
// Bounds the wait for a device: if none takes samples, the frame counter never reaches the total.
constexpr double DEVICE_LAG_ALLOWED = 500;

}  // namespace

SoundChannel::SoundChannel(QString url, std::shared_ptr<const Samples> samples, double startTime, int loops,
                           double volume)
    : _url(std::move(url)), _samples(std::move(samples)) {
    const double offset = startTime > 0 ? std::min(startTime, _samples->duration()) : 0;
    const qint64 passes = qint64(std::max(loops, 0)) + 1;
    setVolume(volume);
    // The origin lies in the past when the sound starts part way in: 300 ms into a sound of 1000
    // ms with two loops, it is now - 300 and the end is now + 2700.
    _origin = Clock::now() - offset;
    _end = _origin + double(passes) * _samples->duration();
    _mixedFrames = offset * _samples->rate / 1000;
    _totalFrames = passes * _samples->frameCount();
    _endTask = Scheduler::after(_end - Clock::now(), [self = Ref<SoundChannel>(this)] {
        self->finish(State::Ended);
        self->dispatchEvent(Event(Event::SOUND_COMPLETE));
    });
}

double SoundChannel::position() const {
    if (!isPlaying())
        return _finalPosition;
    constexpr double ROUNDING = 1e-6;
    const double now = Clock::now();
    // At the very end fmod() would give 0 instead of the full length. The test also catches a
    // sound of no length before the division by zero.
    return now + ROUNDING >= _end ? _samples->duration() : std::fmod(now - _origin, _samples->duration());
}

void SoundChannel::stop() {
    if (!isPlaying())
        return;
    finish(State::Stopped);
    Scheduler::cancel(_endTask);
}

void SoundChannel::finish(State state) {
    // Must come before the state changes, since position() reads the clock only while playing.
    _finalPosition = position();
    _state = state;
}

double SoundChannel::peak(Samples::Side side) const {
    if (!isPlaying())
        return 0;
    const double framesPerMillisecond = _samples->rate / 1000.0;
    const auto first = qint64(position() * framesPerMillisecond);
    const auto last = std::min(first + qint64(PEAK_WINDOW * framesPerMillisecond), _samples->frameCount());
    float loudest = 0;
    for (qint64 frame = first; frame < last; ++frame)
        loudest = std::max(loudest, std::abs(_samples->at(frame, side)));
    return std::min(loudest * _volume, 1.0);
}

// A sound that has ended by the clock may still owe a slow device its last samples.
bool SoundChannel::hasMoreToMix() const {
    return _state != State::Stopped && _mixedFrames < double(_totalFrames) && Clock::now() < _end + DEVICE_LAG_ALLOWED;
}

void SoundChannel::mixInto(std::span<float> output) {
    const double stride = double(_samples->rate) / AudioOutput::RATE;
    const qint64 length = _samples->frameCount();
    for (size_t at = 0; at < output.size() && _mixedFrames < double(_totalFrames); at += AudioOutput::CHANNELS) {
        const auto frame = qint64(_mixedFrames);
        // The neighbour of a pass's last frame is the first of the next pass. With 100 frames and
        // two passes, frame 99 blends into frame 100, which is index 0, but frame 199 has only
        // itself.
        const qint64 next = std::min(frame + 1, _totalFrames - 1);
        const auto between = float(_mixedFrames - double(frame));
        for (const auto side : {Samples::Left, Samples::Right}) {
            const float sample =
                std::lerp(_samples->at(frame % length, side), _samples->at(next % length, side), between);
            output[at + side] += sample * float(_volume);
        }
        _mixedFrames += stride;
    }
}

}  // namespace tidewheel::inline runtime
