/*
 * Cuts the audio frames out of MP3 bytes and joins them into one sound. MP3Parser::loadBytes()
 * finds the first frame and fixes the format, then getNextFrame() moves _position past each frame
 * it returns; MP3SoundEncoder drives both and gives the joined frames to Sound. headerAt() decides
 * for both what counts as a frame, and its frame length leads from one header to the next.
 */
#include "framework/shared/sound/MP3SoundEncoder.h"

#include "core/core/Error.h"
#include "core/net/UrlLoader.h"

#include <QtEndian>

namespace tidewheel::games::shared {
namespace {

constexpr qsizetype HEADER_SIZE = 4;
constexpr qsizetype TAG_HEADER_SIZE = 10;

constexpr int MPEG_1 = 3;
constexpr int RESERVED_VERSION = 1;
// By version index: MPEG-2.5, reserved, MPEG-2, MPEG-1.
constexpr std::array RATE_DIVISORS{4, 0, 2, 1};
// These are the MPEG-1 rates, to be divided by RATE_DIVISORS: 44100 becomes 22050 for MPEG-2 and
// 11025 for MPEG-2.5.
constexpr std::array SAMPLING_RATES{44100, 48000, 32000};
// In kilobits per second, by the header's four-bit index; headerAt() refuses 0 and 15 before the
// lookup.
constexpr std::array MPEG_1_BITRATES{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr std::array MPEG_2_BITRATES{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

}  // namespace

// A frame counts as the first only when another header follows it.
void MP3Parser::loadBytes(const QByteArray& bytes) {
    _bytes = bytes;
    for (_position = skipTagAt(0); _position < _bytes.size(); _position = skipTagAt(_position + HEADER_SIZE)) {
        const auto header = headerAt(_position);
        if (!header)
            continue;
        if (headerAt(_position + header->frameLength)) {
            _first = *header;
            dispatchEvent(Event(Event::COMPLETE));
            return;
        }
        _position += header->frameLength;
    }
    throw Error("Could not locate first header. This isn't an MP3 file");
}

void MP3Parser::load(const QString& path) {
    const auto loader = make<UrlLoader>();
    loader->addEventListener(ErrorEvent::IO_ERROR, this, &EventDispatcher::dispatchEvent);
    loader->addEventListener(Event::COMPLETE, this, [this, &file = *loader] {
        try {
            loadBytes(file.data());
        } catch (const Error& error) {
            // The failure goes out as the same event as a read error, so callers of load() need
            // only one handler.
            dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, error.message()));
        }
    });
    loader->load(path);
}

std::optional<ByteArraySegment> MP3Parser::getNextFrame() {
    for (; _position + HEADER_SIZE <= _bytes.size(); _position += HEADER_SIZE) {
        const auto header = headerAt(_position);
        // Bitrate and channels may change from frame to frame; only version and rate must match
        // the first.
        if (!header || header->version != _first.version || header->samplingRate != _first.samplingRate)
            continue;
        const qsizetype end = _position + header->frameLength;
        if (end > _bytes.size())
            break;
        return ByteArraySegment{_bytes, std::exchange(_position, end), header->frameLength};
    }
    return std::nullopt;
}

void MP3Parser::writeFormatByte(QByteArray& buffer) const {
    constexpr int MP3_COMPRESSION = 2;
    constexpr int SIXTEEN_BITS = 1;
    // 44.1 kHz stereo gives 32 | 12 | 2 | 1 = 47. This needs a first frame to have been found:
    // until then channels() is 0.
    buffer.append(char(MP3_COMPRESSION << 4 | rateCode() << 2 | SIXTEEN_BITS << 1 | (channels() - 1)));
}

std::optional<MP3Parser::Header> MP3Parser::headerAt(qsizetype position) const {
    if (position + HEADER_SIZE > _bytes.size())
        return std::nullopt;
    const auto word = qFromBigEndian<quint32>(_bytes.constData() + position);
    const auto bits = [word](int lowest, int count) { return word >> lowest & ((1U << count) - 1); };
    const unsigned sync = bits(21, 11), version = bits(19, 2), layer = bits(17, 2), bitrate = bits(12, 4),
                   frequency = bits(10, 2), padding = bits(9, 1), mode = bits(6, 2), emphasis = bits(0, 2);
    // Refusing these values also keeps the table indexes below in range, avoids dividing by the 0
    // in RATE_DIVISORS, and rules out a frame of length 0, on which getNextFrame() would never
    // move forward.
    if (sync != 0x7FF || version == RESERVED_VERSION || layer == 0 || bitrate == 0 || bitrate == 15 || frequency == 3 ||
        emphasis == 2)
        return std::nullopt;

    const int rate = SAMPLING_RATES[frequency] / RATE_DIVISORS[version];
    // MPEG-1 at 128 kbit/s and 44100 Hz gives 144 * 128 * 1000 / 44100 = 417 bytes, or 418 with
    // padding. MPEG-2 at 64 kbit/s and 22050 Hz gives 208.
    const int scaledBitrate = version == MPEG_1 ? 144 * MPEG_1_BITRATES[bitrate] : 72 * MPEG_2_BITRATES[bitrate];
    return Header{int(version), rate, mode == 3 ? 1 : 2, scaledBitrate * 1000 / rate + int(padding)};
}

// An ID3 tag gives its size in four bytes of seven bits.
qsizetype MP3Parser::skipTagAt(qsizetype position) const {
    if (position + TAG_HEADER_SIZE > _bytes.size() || !QByteArrayView(_bytes).sliced(position).startsWith("ID3"))
        return position;
    qsizetype size = 0;
    // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the method returns position + 267. A size
    // that reaches past the data ends the search in loadBytes().
    for (const char byte : _bytes.sliced(position + 6, 4))
        size = size << 7 | (byte & 0x7F);
    return position + TAG_HEADER_SIZE + size;
}

void MP3SoundEncoder::loadBytes(const QByteArray& bytes, const QString& name) {
    const auto parser = make<MP3Parser>();
    parser->loadBytes(bytes);
    QByteArray frames;
    while (const auto frame = parser->getNextFrame())
        frames.append(frame->bytes());

    const Ref<Sound> sound = Sound::fromBytes(frames, name);
    if (!sound)
        throw Error("The MP3 frames hold no sound");
    // Posting lets a listener added right after this call still hear the event, and the captured
    // Ref keeps the encoder alive until then.
    Scheduler::post([self = Ref<MP3SoundEncoder>(this), sound] {
        self->dispatchEvent(MP3SoundEvent(MP3SoundEvent::COMPLETE, sound));
    });
}

}  // namespace tidewheel::games::shared
