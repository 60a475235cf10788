#pragma once

// One playing of a sound. Its position, peaks and end go by the clock, so they are the same with or without an audio
// device. It sends Event::SOUND_COMPLETE when it has played to its end, and never after stop().

#include "core/core/EventDispatcher.h"
#include "core/core/Scheduler.h"
#include "stage/sound/Samples.h"

#include <span>

namespace tidewheel::inline runtime {

class SoundChannel : public EventDispatcher {
public:
    // Made by Sound::play().
    SoundChannel(QString url, std::shared_ptr<const Samples> samples, double startTime, int loops, double volume);

    const QString& url() const { return _url; }
    bool isPlaying() const { return _state == State::Playing; }
    // Milliseconds into the present pass. It stays where the sound stopped.
    double position() const;

    // A gain: above 1 is louder than the recording.
    double volume() const { return _volume; }
    void setVolume(double volume) { _volume = volume > 0 ? volume : 0; }

    // How loud the sound is at this moment, from 0 to 1.
    double leftPeak() const { return peak(Samples::Left); }
    double rightPeak() const { return peak(Samples::Right); }

    void stop();

private:
    friend class Mixer;

    enum class State { Playing, Ended, Stopped };

    void finish(State state);
    double peak(Samples::Side side) const;
    bool hasMoreToMix() const;
    void mixInto(std::span<float> output);

    QString _url;
    std::shared_ptr<const Samples> _samples;
    double _volume = 1;
    State _state = State::Playing;
    // The clock's times for the beginning of the first pass and the end of the last.
    double _origin;
    double _end;
    double _finalPosition = 0;
    Scheduler::TaskId _endTask;
    // In frames of the sound, through all passes. The device is fed at its own pace.
    double _mixedFrames;
    qint64 _totalFrames;
};

}  // namespace tidewheel::inline runtime
