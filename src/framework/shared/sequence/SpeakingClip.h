#pragma once

// Says voices one after another while a character's clip goes round its speak loop, and moves the character's mouth.

#include "framework/shared/sequence/CueHandlerClip.h"
#include "stage/sound/Sound.h"

namespace tidewheel::games::shared {

class Lipsynch;

class SpeakingClip : public CueHandlerClip {
public:
    // Null entries are skipped.
    using Voices = std::vector<Ref<Sound>>;

    SpeakingClip(Clip* clip, Frame startingFrame, Voices voices, QString cueName = {});
    SpeakingClip(Clip* clip, Frame startingFrame, Ref<Sound> voice, QString cueName = {})
        : SpeakingClip(clip, std::move(startingFrame), Voices{std::move(voice)}, std::move(cueName)) {}

    void setUseLipsynch(bool use) { _useLipsynch = use; }

    void execute() override;
    // Unlike stop(), this also silences the voice, which resume() takes up at the same place.
    void pause() override;
    void resume() override;
    void destroy() override;

protected:
    void onCue(const Event& event) override;

private:
    void playNextVoice();
    bool startVoice();
    void silence();
    void endVoice();

    Voices _voices;
    std::size_t _nextVoice = 0;
    Ref<Sound> _playingVoice;
    Ref<SoundChannel> _channel;
    double _position = 0;
    Ref<Lipsynch> _lipsynch;
    bool _useLipsynch = true;
    bool _isLooping = false;
    int _returnFrame = 0;
};

}  // namespace tidewheel::games::shared
