#include "stage/sound/Sound.h"

#include "core/io/Files.h"
#include "stage/sound/Mixer.h"

#include <QCache>

namespace tidewheel::inline runtime {
namespace {

using SharedSamples = std::shared_ptr<const Samples>;

QCache<const Sound*, SharedSamples>& decodedSounds() {
    constexpr qsizetype BYTES_KEPT = 6 << 20;
    static Immortal<QCache<const Sound*, SharedSamples>> cache(BYTES_KEPT);
    return *cache;
}

}  // namespace

Sound::~Sound() {
    decodedSounds().remove(this);
}

Ref<Sound> Sound::fromBytes(const QByteArray& bytes, const QString& name) {
    const auto sound = make<Sound>();
    sound->take(bytes, name);
    return sound->isPlayable() ? sound : nullptr;
}

void Sound::load(const QString& address) {
    close();
    take(Files::read(Files::localPath(address)).value_or(QByteArray()), address);
    _pendingReport = Scheduler::post([self = Ref<Sound>(this)] { self->reportLoad(); });
}

void Sound::close() {
    Scheduler::cancel(std::exchange(_pendingReport, {}));
}

double Sound::length() const {
    return isPlayable() ? samples()->duration() : 0;
}

Ref<SoundChannel> Sound::play(double startTime, int loops, double volume) {
    if (!isPlayable())
        return nullptr;
    const auto channel = make<SoundChannel>(_url, samples(), startTime, loops, volume);
    Mixer::instance().add(channel);
    return channel;
}

void Sound::take(const QByteArray& bytes, const QString& url) {
    decodedSounds().remove(this);
    _url = url;
    _bytes = Samples::fromMp3(bytes, 1) ? bytes : QByteArray();
}

void Sound::reportLoad() {
    if (!isPlayable()) {
        dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, "Cannot read the sound " + _url));
        return;
    }
    dispatchEvent(ProgressEvent(ProgressEvent::PROGRESS, _bytes.size(), _bytes.size()));
    dispatchEvent(Event(Event::COMPLETE));
}

SharedSamples Sound::samples() const {
    if (const SharedSamples* kept = decodedSounds().object(this))
        return *kept;
    const auto decoded = std::make_shared<const Samples>(Samples::fromMp3(_bytes).value());
    decodedSounds().insert(this, new SharedSamples(decoded), qsizetype(std::span(decoded->data).size_bytes()));
    return decoded;
}

}  // namespace tidewheel::inline runtime
