/*
 * Brings a host clip to life: its mouth follows the peaks of a sound channel, its eyes blink on a
 * timer, and a click on it becomes a host event. The mouth and eyes are child clips found at
 * construction, and the later methods check for them because a host may have no clip. Sleeping
 * pauses the clips, while the blink timer keeps ticking and its ticks are ignored.
 */
#include "framework/razover/host/MoxHost.h"

#include "appbase/component/sleep/ClipSleepUtils.h"
#include "stage/display/InputEvents.h"

namespace tidewheel::razover {
namespace {

using component::ClipSleepUtils;

constexpr int BLINK_FRAMES = 13;
constexpr double BLINK_DELAY = 3000;

}  // namespace

void HostLip::lipsynch(Ref<SoundChannel> channel) {
    // The former channel is let go first, or its completion would close the mouth while the new
    // voice is still speaking.
    if (const auto former = std::exchange(_channel, std::move(channel)))
        former->removeEventListeners(this);
    if (!_mouth)
        return;
    if (_channel) {
        _channel->addEventListener(Event::SOUND_COMPLETE, this, [this] { lipsynch(nullptr); });
        _mouth->addEventListener(Event::ENTER_FRAME, this, &HostLip::onFrame);
    } else {
        _mouth->removeEventListeners(this);
        _mouth->gotoAndStop(1);
    }
}

void HostLip::destroy() {
    // This must run while the mouth is still held, since it stops the frame listener and returns
    // the mouth to frame 1.
    lipsynch(nullptr);
    _mouth.reset();
}

void HostLip::onFrame() {
    if (isSleeping() || !_channel)
        return;
    // Peaks of 0.25 each sum to 0.5, and divided by 1.25 give 0.4; a mouth of 10 frames then shows
    // frame 5. Silence gives frame 1.
    const double level = (_channel->leftPeak() + _channel->rightPeak()) / _sensibility;
    _mouth->gotoAndStop(int(1 + level * _mouth->totalFrames()));
}

void MoxHost::onConstructed() {
    SleepableSprite::onConstructed();
    if (!_clip)
        return;
    addChild(_clip);
    createLip();
    createEyes();
    addEventListener(MouseEvent::CLICK, this, &MoxHost::onClick);
}

void MoxHost::createLip() {
    _lip = make<HostLip>(_clip->child("zazzMouth"));
    _lip->mc()->gotoAndStop(1);
    addSleepable(_lip);
}

void MoxHost::createEyes() {
    _eyes = _clip->child("zazzEyes");
    _eyes->gotoAndStop(1);
}

void MoxHost::onClick(const Event& event) {
    // Later listeners do not see the raw click; they are told through the host event instead.
    event.stopImmediatePropagation();
    dispatchEvent(MoxHostEvent(MoxHostEvent::HOST_CLICK));
}

void MoxHost::lipsynch(Ref<SoundChannel> channel) {
    if (_lip)
        _lip->lipsynch(std::move(channel));
}

void MoxHost::start() {
    // A second start must not replace the running timer.
    if (!_eyes || _blinkTimer)
        return;
    _blinkTimer = make<timer::ManagedTimer>(BLINK_DELAY);
    _blinkTimer->addEventListener(TimerEvent::TIMER, this, &MoxHost::blink);
    _blinkTimer->start();
}

void MoxHost::blink() {
    // The timer runs on under a pop-up.
    if (isSleeping())
        return;
    _eyes->addEventListener(Event::ENTER_FRAME, this, &MoxHost::onEyesFrame);
    _eyes->gotoAndPlay(1);
}

void MoxHost::onEyesFrame() {
    if (_eyes->currentFrame() < BLINK_FRAMES)
        return;
    // The frame listener lives for one blink only; the next tick adds it again.
    _eyes->removeEventListeners(this);
    _eyes->gotoAndStop(1);
}

void MoxHost::sleep() {
    if (isSleeping())
        return;
    SleepableSprite::sleep();
    ClipSleepUtils::sleepClip(_clip);
    ClipSleepUtils::sleepClip(_eyes);
}

void MoxHost::wakeup() {
    if (!isSleeping())
        return;
    SleepableSprite::wakeup();
    ClipSleepUtils::wakeClip(_clip);
    ClipSleepUtils::wakeClip(_eyes);
}

void MoxHost::destroy() {
    if (const auto timer = std::exchange(_blinkTimer, nullptr))
        timer->stop();
    if (const auto eyes = std::exchange(_eyes, nullptr))
        eyes->removeEventListeners(this);
    if (const auto lip = std::exchange(_lip, nullptr)) {
        removeSleepable(lip);
        lip->destroy();
    }
    _clip.reset();
}

}  // namespace tidewheel::razover
