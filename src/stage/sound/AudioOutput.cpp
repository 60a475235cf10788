/*
 * Supplies two outputs for the mixer to feed: one that takes nothing, and one that plays through
 * the system's default device. In the second, `framesWanted` does the upkeep: it notices a stopped
 * sink, opens a new one when an attempt is due and reports the room left. It has to be called
 * before `write`, which drops its samples while there is no sink.
 */
#include "stage/sound/AudioOutput.h"

#include "core/core/Clock.h"
#include "core/core/Log.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

namespace tidewheel::inline runtime {
namespace {

constexpr Logger logger("AudioOutput");

class SilentOutput : public AudioOutput {
public:
    std::optional<int> framesWanted() override { return std::nullopt; }
    void write(std::span<const std::int16_t>) override {}
};

class DeviceOutput : public AudioOutput {
public:
    ~DeviceOutput() override { delete _sink; }

    std::optional<int> framesWanted() override {
        // Checked before opening: `fallSilent` moves the next attempt 5 seconds ahead, so a lost
        // device isn't reopened in the same call.
        if (_sink && _sink->state() == QAudio::StoppedState)
            fallSilent("the audio device has gone");
        if (!_sink && Clock::now() >= _nextAttempt)
            open();
        if (!_sink)
            return std::nullopt;
        // An Int16 stereo frame takes 4 bytes, so 4096 free bytes make 1024 frames.
        return _sink->format().framesForBytes(int(_sink->bytesFree()));
    }

    void write(std::span<const std::int16_t> samples) override {
        if (_sink && _stream)
            _stream->write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size_bytes()));
    }

private:
    // Long enough to ride out a slow frame, short enough for a tap to be answered at once.
    static constexpr int BUFFER_MICROSECONDS = 120'000;
    static constexpr double RETRY_MILLISECONDS = 5000;

    void open() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return fallSilent("there is no audio device");

        QAudioFormat format;
        format.setSampleRate(RATE);
        format.setChannelCount(CHANNELS);
        format.setSampleFormat(QAudioFormat::Int16);
        _sink = new QAudioSink(device, format, QCoreApplication::instance());
        // 120 ms at 44100 Hz is 5292 frames, or 21168 bytes.
        _sink->setBufferSize(format.bytesForDuration(BUFFER_MICROSECONDS));
        _stream = _sink->start();
        if (!_stream || _sink->state() == QAudio::StoppedState)
            fallSilent("the audio device cannot be opened");
    }

    void fallSilent(const char* reason) {
        // Deleting also clears the `QPointer`, and a null `_sink` is what marks the output as
        // silent. When no device was found it is null already, and this does nothing.
        delete _sink;
        _nextAttempt = Clock::now() + RETRY_MILLISECONDS;
        if (!std::exchange(_hasExplained, true))
            logger.warn("Playing without sound: {0}", reason);
    }

    // A child of the application, so that the device is closed while Qt is still there.
    QPointer<QAudioSink> _sink;
    QPointer<QIODevice> _stream;
    double _nextAttempt = 0;
    bool _hasExplained = false;
};

}  // namespace

Ref<AudioOutput> AudioOutput::makeDefault() {
    return make<SilentOutput>();
}

Ref<AudioOutput> AudioOutput::makeDevice() {
    return make<DeviceOutput>();
}

}  // namespace tidewheel::inline runtime
