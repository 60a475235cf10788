#pragma once

// Decoded audio, and the decoding of MP3.

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace tidewheel::inline runtime {

struct Samples {
    enum Side { Left, Right };

    // None when the bytes hold no audio. Decoding stops once there are `frameLimit` frames, which by default is some
    // ten minutes: a small hostile file cannot exhaust the memory.
    static std::optional<Samples> fromMp3(const QByteArray& bytes, qint64 frameLimit = 30'000'000);

    // A frame is one sample of each channel.
    qint64 frameCount() const { return qint64(data.size()) / channels; }
    // In milliseconds.
    double duration() const { return 1000.0 * double(frameCount()) / rate; }
    // From -1 to 1. A mono sound is the same on both sides.
    float at(qint64 frame, Side side) const { return data[size_t(frame * channels + side % channels)] / 32768.0F; }

    int rate = 44100;
    int channels = 1;
    std::vector<std::int16_t> data;
};

}  // namespace tidewheel::inline runtime
