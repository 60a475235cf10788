#pragma once

// Makes a playable sound of the MP3 bytes that come out of an archive: the parser finds the audio frames among tags
// and stray bytes, and the encoder hands just those to the runtime.

#include "stage/sound/Sound.h"

namespace tidewheel::games::shared {

struct ByteArraySegment {
    QByteArrayView bytes() const { return QByteArrayView(byteArray).sliced(start, length); }

    QByteArray byteArray;
    qsizetype start = 0;
    qsizetype length = 0;
};

// Sends Event::COMPLETE when it has found the first frame.
class MP3Parser : public EventDispatcher {
public:
    // Throws Error when there is no frame.
    void loadBytes(const QByteArray& bytes);
    // Sends ErrorEvent::IO_ERROR when the file cannot be read or has no frame.
    void load(const QString& path);

    // Skips what is no frame of the first one's version and rate. None at the end; a cut last frame is dropped.
    std::optional<ByteArraySegment> getNextFrame();

    // The format of the first frame.
    int samplingRate() const { return _first.samplingRate; }
    int channels() const { return _first.channels; }
    // From 3 for 44.1 kHz down to 0 for 11 kHz and below.
    int rateCode() const { return std::max(int(4 - 44100.0 / samplingRate()), 0); }
    // Appends the format as one byte: compression (4 bits), rate code (2), 16-bit samples (1), stereo (1).
    void writeFormatByte(QByteArray& buffer) const;

private:
    struct Header {
        int version = 0;
        int samplingRate = 44100;
        int channels = 0;
        int frameLength = 0;
    };

    std::optional<Header> headerAt(qsizetype position) const;
    qsizetype skipTagAt(qsizetype position) const;

    QByteArray _bytes;
    qsizetype _position = 0;
    Header _first;
};

class MP3SoundEvent : public EventKind<MP3SoundEvent> {
public:
    static constexpr auto COMPLETE = "COMPLETE";

    MP3SoundEvent(QString type, Ref<Sound> sound) : EventKind(std::move(type)), _sound(std::move(sound)) {}

    Ref<Sound> sound() const { return _sound; }

private:
    Ref<Sound> _sound;
};

class MP3SoundEncoder : public EventDispatcher {
public:
    // Sends MP3SoundEvent::COMPLETE on a later turn, or throws Error when the bytes give no sound.
    // The sound plays at its true rate, and has `name` for its address.
    void loadBytes(const QByteArray& bytes, const QString& name = {});
};

}  // namespace tidewheel::games::shared
