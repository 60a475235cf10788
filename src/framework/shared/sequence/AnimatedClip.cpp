/*
 * Drives a clip while remembering whether it is meant to play, apart from whether it is paused.
 * pause() and resume() leave _isPlaying alone, so a clip that had been stopped stays stopped after
 * a resume. sleep() and wakeup() go through those two virtual methods, which lets a subclass add
 * to them.
 */
#include "framework/shared/sequence/AnimatedClip.h"

#include "framework/cubbyhub/SDKUtils.h"
#include "stage/clip/Clip.h"

namespace tidewheel::games::shared {

namespace {

constexpr auto STOP = "STOP";
// Frame 1 is a clip's resting frame.
constexpr int FIRST_ANIMATED_FRAME = 2;

}  // namespace

AnimatedClip::AnimatedClip(Clip* clip, Frame startingFrame) : _clip(clip), _startingFrame(std::move(startingFrame)) {
    if (_clip)
        _clip->addEventListener(STOP, this, &AnimatedClip::onStopped);
}

bool AnimatedClip::canStart() const {
    // Only a label is looked up; a frame number is not checked against the clip's length.
    return _clip && (!_startingFrame.isLabel() || _clip->hasLabel(_startingFrame.label()));
}

void AnimatedClip::execute() {
    if (canStart()) {
        playFrom(_startingFrame.isNull() ? FIRST_ANIMATED_FRAME : _startingFrame);
        return;
    }
    cubbyhub::SDKUtils::reportError(
        QString("Cannot find frame \"%1\" in %2").arg(_startingFrame.label(), _clip ? _clip->symbolName() : "null"));
}

void AnimatedClip::play() {
    _isPlaying = true;
    if (_clip)
        _clip->play();
}

void AnimatedClip::stop() {
    _isPlaying = false;
    if (_clip)
        _clip->stop();
}

void AnimatedClip::playFrom(const Frame& frame) {
    _isPlaying = true;
    if (_clip)
        _clip->gotoAndPlay(frame);
}

void AnimatedClip::stopAt(const Frame& frame) {
    _isPlaying = false;
    if (_clip)
        _clip->gotoAndStop(frame);
}

void AnimatedClip::pause() {
    // The old value is tested, so a repeated pause() does nothing.
    if (!std::exchange(_isPaused, true) && _isPlaying && _clip)
        _clip->stop();
}

void AnimatedClip::resume() {
    if (std::exchange(_isPaused, false) && _isPlaying && _clip)
        _clip->play();
}

void AnimatedClip::sleep() {
    _isSleeping = true;
    pause();
}

void AnimatedClip::wakeup() {
    _isSleeping = false;
    resume();
}

void AnimatedClip::destroy() {
    // The member is emptied first; the local reference keeps the clip alive while it is stopped
    // and its listeners are removed.
    if (const Ref<Clip> clip = std::move(_clip)) {
        clip->stop();
        clip->removeEventListeners(this);
    }
}

}  // namespace tidewheel::games::shared
