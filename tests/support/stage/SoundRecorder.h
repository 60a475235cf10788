#pragma once

// Notes the sounds that start while it exists, and makes sounds for tests.

#include "core/io/Files.h"
#include "stage/sound/Mixer.h"
#include "stage/sound/Sound.h"
#include "support/core/Fixtures.h"

#include <QFileInfo>

namespace tidewheel {

// From tests/fixtures/sound. "beep": 200 ms, mono. "swell": one second, in quarters of the levels 0.8, 0, 0.2 and 0.4
// on the left, silent on the right.
inline Ref<Sound> fixtureSound(const QString& name) {
    return make<Sound>(Files::addressOf(fixturePath("sound/" + name + ".mp3")));
}

class SoundRecorder {
public:
    SoundRecorder() {
        Mixer::instance().started().add(_owner.get(), [this](const Ref<SoundChannel>& channel) {
            _channels.append(channel);
            _names.append(QFileInfo(channel->url()).completeBaseName());
        });
    }

    // File names without folder or extension, in order of starting, since last taken.
    const QStringList& names() const { return _names; }
    QStringList take() { return std::exchange(_names, {}); }

    // The channel that is playing the named file now, if any.
    Ref<SoundChannel> playing(const QString& name) const {
        for (const auto& channel : _channels) {
            if (channel->isPlaying() && QFileInfo(channel->url()).completeBaseName() == name)
                return channel;
        }
        return nullptr;
    }

private:
    Ref<EventDispatcher> _owner = make<EventDispatcher>();
    QList<Ref<SoundChannel>> _channels;
    QStringList _names;
};

}  // namespace tidewheel
