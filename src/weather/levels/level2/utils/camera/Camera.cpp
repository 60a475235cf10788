/*
 * Plays the camera's clip one labelled segment at a time and turns the end cue of each into an
 * event. A picture takes two segments: flash() starts the first, its end sends FLASH_ON and starts
 * the second, and the end of that sends FLASH_REMOVED.
 */
#include "weather/levels/level2/utils/camera/Camera.h"

#include "appbase/component/sleep/ClipSleepUtils.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sequence/CueHandlerClip.h"
#include "framework/shared/sound/SoundPlayer.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;
using component::ClipSleepUtils;

Camera::Camera(Clip* clip) : _clip(clip) {
    for (const char* name : {"b1", "b2", "b3", "b4", "b5"})
        _buttons.push_back(clip->child("camera")->child(name));
}

void Camera::resetButtons(int count) {
    // A count of 3 shows b1 to b3 and hides b4 and b5; 0 hides all five.
    for (int number = 1; const Ref<Clip>& button : _buttons) {
        button->gotoAndPlay("off");
        button->setVisible(number++ <= count);
    }
}

// Number 1 is b1. A number outside 1 to 5 makes at() throw, 0 included.
void Camera::highliteBtnAfterAnswer(int number) {
    _buttons.at(std::size_t(number - 1))->gotoAndPlay("on");
}

void Camera::appear() {
    playSegment("appears", &Camera::onAppeared);
}

void Camera::flash() {
    playSegment("flash", &Camera::removeFlash);
    SoundPlayer::playSFX(GameAssetsProxy::getAssetSound("ZU_G2_L2_takepicture"), 3);
}

void Camera::playSegment(const char* label, void (Camera::*onEnd)()) {
    // The listener goes after one end cue, so that it does not answer the next segment's too.
    _clip->addEventListener(CueEvent::END, this, onEnd, {.once = true});
    _clip->gotoAndPlay(label);
}

void Camera::onAppeared() {
    dispatchEvent(Event(APPEAR_DONE));
}

void Camera::removeFlash() {
    dispatchEvent(Event(FLASH_ON));
    playSegment("photo_appears", &Camera::onFlashRemoved);
}

void Camera::onFlashRemoved() {
    dispatchEvent(Event(FLASH_REMOVED));
}

void Camera::sleep() {
    if (std::exchange(_isSleeping, true))
        return;
    ClipSleepUtils::sleepClip(_clip);
    ClipSleepUtils::sleepAllClips(_buttons);
}

void Camera::wakeup() {
    if (!std::exchange(_isSleeping, false))
        return;
    ClipSleepUtils::wakeClip(_clip);
    ClipSleepUtils::wakeAllClips(_buttons);
}

void Camera::destroy() {
    _clip->stop();
}

}  // namespace tidewheel::games::zumi::weather
