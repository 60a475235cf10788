#include "stage/sound/Samples.h"

#include <mpg123.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>

namespace tidewheel::inline runtime {
namespace {

using Decoder = std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)>;

// The smallest MP3 frames hold 576 samples of each channel in 24 bytes.
constexpr qint64 MOST_FRAMES_PER_BYTE = 48;

Decoder openDecoder(const QByteArray& bytes) {
    Decoder decoder(mpg123_new(nullptr, nullptr), mpg123_delete);
    mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);

    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    mpg123_format_none(decoder.get());
    for (const long rate : std::span(rates, rateCount))
        mpg123_format(decoder.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    mpg123_open_feed(decoder.get());
    mpg123_feed(decoder.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()));
    return decoder;
}

}  // namespace

std::optional<Samples> Samples::fromMp3(const QByteArray& bytes, qint64 frameLimit) {
    const Decoder decoder = openDecoder(bytes);
    Samples samples;
    long rate = 0;
    if (mpg123_getformat(decoder.get(), &rate, &samples.channels, nullptr) != MPG123_OK)
        return std::nullopt;
    samples.rate = int(rate);
    // Most files tell their length, and the samples then take one block of memory, not a trail of ever larger ones.
    // A length out of all proportion to the bytes is not believed.
    const qint64 told = mpg123_length(decoder.get());
    if (told > 0 && told <= std::min(frameLimit, qint64(bytes.size()) * MOST_FRAMES_PER_BYTE))
        samples.data.reserve(size_t(told) * size_t(samples.channels));

    // A damaged stretch or a change of format ends the sound there.
    std::array<std::int16_t, 4608> block;
    for (int status = MPG123_OK; status == MPG123_OK && samples.frameCount() < frameLimit;) {
        size_t byteCount = 0;
        status = mpg123_read(decoder.get(), block.data(), sizeof block, &byteCount);
        samples.data.insert(samples.data.end(), block.begin(), block.begin() + byteCount / sizeof(std::int16_t));
    }
    if (samples.frameCount() == 0)
        return std::nullopt;
    // What the blocks grew to may be half as much again as the sound.
    samples.data.shrink_to_fit();
    return samples;
}

}  // namespace tidewheel::inline runtime
