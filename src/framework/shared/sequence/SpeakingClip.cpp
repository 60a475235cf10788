/*
 * Keeps a character's clip circling between its speak-loop cues for as long as voices remain. The
 * start cue begins the first voice, SOUND_COMPLETE brings on the next, and the end cue jumps back
 * while _playingVoice is set; once the voices run out, the clip plays on past the loop.
 * _playingVoice without a _channel means a paused voice, with _position holding the place to go on
 * from.
 */
#include "framework/shared/sequence/SpeakingClip.h"

#include "framework/shared/sound/Lipsynch.h"
#include "stage/clip/Clip.h"
#include "stage/sound/SoundChannel.h"

namespace tidewheel::games::shared {

SpeakingClip::SpeakingClip(Clip* clip, Frame startingFrame, Voices voices, QString cueName)
    : CueHandlerClip(clip, std::move(startingFrame), std::move(cueName)), _voices(std::move(voices)) {
    static int count = 0;
    setId(QString("seq_%1").arg(count++));
    for (const char* cue : {CueEvent::SPEAK_LOOP_START, CueEvent::SPEAK_LOOP_NEW_START, CueEvent::SPEAK_LOOP_END})
        addCue(cue);
}

void SpeakingClip::execute() {
    _isLooping = false;
    CueHandlerClip::execute();
}

void SpeakingClip::onCue(const Event& event) {
    if (event.type() == CueEvent::SPEAK_LOOP_START) {
        // Every pass of the loop comes through here.
        if (std::exchange(_isLooping, true))
            return;
        _returnFrame = mc()->currentFrame();
        _nextVoice = 0;
        playNextVoice();
    } else if (event.type() == CueEvent::SPEAK_LOOP_NEW_START) {
        // With the start cue at frame 10, this one at 20 and the end cue at 40, the first pass
        // runs from 10 to 40 and later ones from 20 to 40.
        if (_isLooping)
            _returnFrame = mc()->currentFrame();
    } else if (event.type() == CueEvent::SPEAK_LOOP_END) {
        if (_playingVoice)
            mc()->gotoAndPlay(_returnFrame);
    } else {
        CueHandlerClip::onCue(event);
    }
}

void SpeakingClip::playNextVoice() {
    endVoice();
    // An entry that gives no channel is passed over. If none is left, _playingVoice ends up empty
    // and the next end cue lets the clip out of the loop.
    while (_nextVoice < _voices.size()) {
        _playingVoice = _voices[_nextVoice++];
        if (startVoice())
            return;
    }
    _playingVoice.reset();
}

bool SpeakingClip::startVoice() {
    _channel = _playingVoice ? _playingVoice->play(_position) : nullptr;
    if (!_channel)
        return false;
    _channel->addEventListener(Event::SOUND_COMPLETE, this, &SpeakingClip::playNextVoice);
    if (!_useLipsynch)
        return true;
    // After a pause the same Lipsynch goes on with the new channel and keeps its loudest level;
    // endVoice() drops it, so each voice is measured afresh.
    if (_lipsynch)
        _lipsynch->setSoundChannel(_channel);
    else
        _lipsynch = make<Lipsynch>(mc(), _channel);
    _lipsynch->start();
    return true;
}

void SpeakingClip::silence() {
    if (const Ref<SoundChannel> channel = std::move(_channel)) {
        _position = channel->position();
        channel->stop();
    }
    if (!_lipsynch)
        return;
    _lipsynch->stop();
    // A voice that is cut short must not leave the mouth open.
    if (Clip* mouth = mc() ? dynamic_cast<Clip*>(mc()->getChildByName("mouth")) : nullptr)
        mouth->gotoAndStop(1);
}

void SpeakingClip::endVoice() {
    silence();
    _lipsynch.reset();
    _playingVoice.reset();
    _position = 0;
}

void SpeakingClip::pause() {
    silence();
    CueHandlerClip::pause();
}

void SpeakingClip::resume() {
    // The check for a channel keeps a resume() without a pause() from starting the voice twice.
    if (_playingVoice && !_channel && !startVoice())
        playNextVoice();
    CueHandlerClip::resume();
}

void SpeakingClip::destroy() {
    endVoice();
    _voices.clear();
    CueHandlerClip::destroy();
}

}  // namespace tidewheel::games::shared
