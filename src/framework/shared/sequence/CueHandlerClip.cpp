/*
 * Adds listeners for the listed cues when the clip is played and removes them when it is stopped
 * or paused, sending each cue on as a CueEvent of the same type. As sleep() and wakeup() call
 * pause() and resume(), sleeping cuts off the cues too.
 */
#include "framework/shared/sequence/CueHandlerClip.h"

#include "stage/clip/Clip.h"

namespace tidewheel::games::shared {

void CueHandlerClip::addListeners() {
    // The clip is tested first, so that without one the flag stays false.
    if (!mc() || std::exchange(_isListening, true))
        return;
    // The priority lets onCue() run ahead of ordinary listeners on the clip, so that stopping
    // propagation there keeps the cue from them.
    for (const QString& cue : std::as_const(_cues))
        mc()->addEventListener(cue, this, &CueHandlerClip::onCue, {.priority = 1});
}

void CueHandlerClip::removeListeners() {
    if (!std::exchange(_isListening, false) || !mc())
        return;
    for (const QString& cue : std::as_const(_cues))
        mc()->removeEventListener(cue, this, &CueHandlerClip::onCue);
}

void CueHandlerClip::deleteCues() {
    // Has to come before the clear, as removal goes through the list.
    removeListeners();
    _cues.clear();
}

void CueHandlerClip::onCue(const Event& event) {
    event.stopImmediatePropagation();
    dispatchEvent(CueEvent(event.type()));
}

void CueHandlerClip::execute() {
    addListeners();
    AnimatedClip::execute();
}

void CueHandlerClip::play() {
    addListeners();
    AnimatedClip::play();
}

void CueHandlerClip::stop() {
    removeListeners();
    AnimatedClip::stop();
}

void CueHandlerClip::playFrom(const Frame& frame) {
    addListeners();
    AnimatedClip::playFrom(frame);
}

void CueHandlerClip::stopAt(const Frame& frame) {
    addListeners();
    AnimatedClip::stopAt(frame);
}

void CueHandlerClip::pause() {
    removeListeners();
    AnimatedClip::pause();
}

void CueHandlerClip::resume() {
    addListeners();
    AnimatedClip::resume();
}

void CueHandlerClip::destroy() {
    deleteCues();
    AnimatedClip::destroy();
}

}  // namespace tidewheel::games::shared
