/*
 * Plays MP3 data from memory or a local file through the shared mixer. Both fromBytes() and load()
 * go through take(), which tests the data and keeps either the bytes or the path to read them
 * from. samples() decodes from whichever was kept once the cache has let the sound go. A channel
 * shares ownership of the samples it plays, so neither a new load nor an eviction cuts it off.
 */
#include "stage/sound/Sound.h"

#include "core/io/Files.h"
#include "stage/sound/Mixer.h"

#include <QCache>

namespace tidewheel::inline runtime {
namespace {

using SharedSamples = std::shared_ptr<const Samples>;

QCache<const Sound*, SharedSamples>& decodedSounds() {
    // Some twelve seconds of mono sound: the effects and the last voice or two. Decoding a voice again takes a few
    // milliseconds, and a sound that plays holds its own samples.
    constexpr qsizetype BYTES_KEPT = 1 << 20;
    static Immortal<QCache<const Sound*, SharedSamples>> cache(BYTES_KEPT);
    return *cache;
}

}  // namespace

Sound::~Sound() {
    // The cache is keyed by address, so an entry left behind could be found by a later sound made
    // at the same one.
    decodedSounds().remove(this);
}

Ref<Sound> Sound::fromBytes(const QByteArray& bytes, const QString& name) {
    const auto sound = make<Sound>();
    sound->take(bytes, name);
    return sound->isPlayable() ? sound : nullptr;
}

void Sound::load(const QString& address) {
    close();
    const QString path = Files::localPath(address);
    take(Files::read(path).value_or(QByteArray()), address, path);
    // The task owns a reference, so the sound lives at least until it reports.
    _pendingReport = Scheduler::post([self = Ref<Sound>(this)] { self->reportLoad(); });
}

void Sound::close() {
    Scheduler::cancel(std::exchange(_pendingReport, {}));
}

double Sound::length() const {
    const SharedSamples decoded = isPlayable() ? samples() : nullptr;
    return decoded ? decoded->duration() : 0;
}

Ref<SoundChannel> Sound::play(double startTime, int loops, double volume) {
    const SharedSamples decoded = isPlayable() ? samples() : nullptr;
    if (!decoded)
        return nullptr;
    const auto channel = make<SoundChannel>(_url, decoded, startTime, loops, volume);
    Mixer::instance().add(channel);
    return channel;
}

void Sound::take(const QByteArray& bytes, const QString& url, const QString& path) {
    decodedSounds().remove(this);
    _url = url;
    _isPlayable = Samples::fromMp3(bytes, 1).has_value();
    _byteCount = bytes.size();
    _path = _isPlayable ? path : QString();
    _bytes = _isPlayable && path.isEmpty() ? bytes : QByteArray();
}

void Sound::reportLoad() {
    if (!isPlayable()) {
        dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, "Cannot read the sound " + _url));
        return;
    }
    dispatchEvent(ProgressEvent(ProgressEvent::PROGRESS, _byteCount, _byteCount));
    dispatchEvent(Event(Event::COMPLETE));
}

SharedSamples Sound::samples() const {
    if (const SharedSamples* kept = decodedSounds().object(this))
        return *kept;
    std::optional<Samples> read =
        Samples::fromMp3(_path.isEmpty() ? _bytes : Files::read(_path).value_or(QByteArray()));
    if (!read)
        return nullptr;
    const auto decoded = std::make_shared<const Samples>(std::move(*read));
    // The cost is the size in bytes. QCache deletes at once an object that costs more than the
    // whole cache, here 1,048,576 bytes, which is why the local pointer is returned: a longer
    // sound still plays, but is decoded on each call.
    decodedSounds().insert(this, new SharedSamples(decoded), qsizetype(std::span(decoded->data).size_bytes()));
    return decoded;
}

}  // namespace tidewheel::inline runtime
