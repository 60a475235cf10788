#pragma once

// An MP3 that can be played any number of times at once. It is decoded when first played, and the decoded samples of
// the sounds played last are kept, up to a bound. A sound from a local file keeps no bytes meanwhile: it reads the file
// again when it is decoded again.

#include "core/core/Scheduler.h"
#include "stage/sound/SoundChannel.h"

#include <QByteArray>

namespace tidewheel::inline runtime {

class Sound : public virtual EventDispatcher {
public:
    Sound() = default;
    explicit Sound(const QString& address) { load(address); }
    ~Sound() override;

    // Null when the bytes hold no audio. `name` stands for the address.
    static Ref<Sound> fromBytes(const QByteArray& bytes, const QString& name = {});

    // Reads a local file (see Files::localPath); the sound can be played at once. On a later turn it sends
    // ProgressEvent::PROGRESS and Event::COMPLETE, or ErrorEvent::IO_ERROR for a missing or damaged file.
    void load(const QString& address);
    // Drops the events of a load that has not reported yet. What was read stays playable.
    void close();

    const QString& url() const { return _url; }
    bool isPlayable() const { return _isPlayable; }
    // In milliseconds.
    double length() const;

    // Starts `startTime` milliseconds in, and then `loops` more times from the beginning. The channel plays on
    // whether or not it is kept. Null when the sound is not playable.
    virtual Ref<SoundChannel> play(double startTime = 0, int loops = 0, double volume = 1);

private:
    // `path` is where the bytes can be read again, if anywhere.
    void take(const QByteArray& bytes, const QString& url, const QString& path = {});
    void reportLoad();
    // Null when the file has gone since it was loaded.
    std::shared_ptr<const Samples> samples() const;

    QString _url;
    QByteArray _bytes;
    QString _path;
    qsizetype _byteCount = 0;
    bool _isPlayable = false;
    Scheduler::TaskId _pendingReport;
};

}  // namespace tidewheel::inline runtime
