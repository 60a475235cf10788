/*
 * Plays the opening and closing segments on one clip and reports the end of each as an event.
 * playSegment sets _isMoving and the end handlers clear it; sleep, wakeup and destroy look at it
 * before they touch the clip.
 */
#include "weather/levels/level2/utils/camera/Flash.h"

#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sequence/CueHandlerClip.h"
#include "framework/shared/sound/SoundPlayer.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;

void Flash::appear() {
    playSegment("appears", &Flash::onAppeared);
    SoundPlayer::playSFX(GameAssetsProxy::getAssetSound("ZU_G2_L2_cameraready"), 3);
}

void Flash::disappear() {
    playSegment("disappears", &Flash::onDisappeared);
}

void Flash::playSegment(const char* label, void (Flash::*onEnd)()) {
    _clip->addEventListener(CueEvent::END, this, onEnd, {.once = true});
    _clip->gotoAndPlay(label);
    _isMoving = true;
}

void Flash::onAppeared() {
    dispatchEvent(Event(APPEAR_DONE));
    _clip->gotoAndStop(1);
    _isMoving = false;
}

void Flash::onDisappeared() {
    dispatchEvent(Event(DISAPEAR_DONE));
    _isMoving = false;
}

void Flash::sleep() {
    _isSleeping = true;
    // Sleep does not clear _isMoving, which lets wakeup resume the segment that was stopped and
    // leave a resting clip alone.
    if (_isMoving)
        _clip->stop();
}

void Flash::wakeup() {
    _isSleeping = false;
    if (_isMoving)
        _clip->play();
}

void Flash::destroy() {
    if (_isMoving)
        _clip->stop();
}

}  // namespace tidewheel::games::zumi::weather
