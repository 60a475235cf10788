/*
 * Turns mouse events on a clip's hit zone into label changes and ClipEvents. Mouse mode maps
 * roll-over, roll-out and click directly, while touch mode runs rollOverBehavior() on the tap and
 * clickBehavior() from a delayed call. A shared list of weak references lets all() find the living
 * buttons. destroy() ends the pending timer and the delayed click.
 */
#include "framework/shared/display/ButtonClip.h"

#include "appbase/component/sleep/ClipSleepUtils.h"
#include "framework/shared/display/ScreenShield.h"
#include "stage/display/InputEvents.h"

namespace tidewheel::games::shared {

namespace {

constexpr double VOICE_DELAY = 500;

// Weak entries do not keep a button alive, so readers have to skip those that have expired.
Immortal<std::vector<Weak<ButtonClip>>> registry;

Clip* childOrSelf(Clip* clip, const QString& name) {
    auto* child = dynamic_cast<Clip*>(clip->getChildByName(name));
    return child ? child : clip;
}

}  // namespace

std::vector<Ref<ButtonClip>> ButtonClip::all() {
    std::vector<Ref<ButtonClip>> buttons;
    for (const Weak<ButtonClip>& entry : *registry) {
        if (const auto button = entry.lock())
            buttons.push_back(button);
    }
    return buttons;
}

ButtonClip::ButtonClip(Clip* clip, Mode mode) : _mc(clip), _hitZone(childOrSelf(clip, "hitZone")), _mode(mode) {
    registry->emplace_back(this);
    // Clicks on nested clips then count as clicks on the hit zone itself.
    _hitZone->setMouseChildren(false);
    _hitZone->addEventListener(MouseEvent::CLICK, this, &ButtonClip::clickHandler);
    // Touch mode needs no roll-over listener, since clickHandler() calls the behaviour directly.
    if (mode == Mode::Mouse) {
        _hitZone->addEventListener(MouseEvent::ROLL_OVER, this, &ButtonClip::rollOverBehavior);
        _hitZone->addEventListener(MouseEvent::ROLL_OUT, this, &ButtonClip::rolloutHandler);
    }
}

void ButtonClip::removeRollOverRollOut() {
    if (!_hitZone)
        return;
    _hitZone->removeEventListener(MouseEvent::ROLL_OVER, this, &ButtonClip::rollOverBehavior);
    _hitZone->removeEventListener(MouseEvent::ROLL_OUT, this, &ButtonClip::rolloutHandler);
}

void ButtonClip::setState(const QString& state) {
    if (!_mc)
        return;
    if (_mc->hasLabel(state))
        _mc->gotoAndPlay(state);
    else if (state != STATE_OVER)
        _mc->gotoAndStop(1);
}

void ButtonClip::clickHandler() {
    if (_mode == Mode::Touch)
        rollOverBehavior();
    else
        clickBehavior();
}

void ButtonClip::clickBehavior() {
    // Takes down the shield that rollOverBehavior() raised in touch mode. An override that leaves
    // out this base call must hide it itself.
    ScreenShield::hide();
    setState(STATE_DOWN);
    stopTimer();
    announce(ClipEvent::CLICK);
}

void ButtonClip::rollOverBehavior() {
    setState(STATE_OVER);
    announce(ClipEvent::ROLL_OVER);
    if (_mode == Mode::Mouse) {
        stopTimer();
        // In mouse mode the voice is held back, and a click or an enabled roll-out within the
        // delay cancels it.
        _voiceTimer = timer::setManagedTimeout(weakly(this, &ButtonClip::announceVoice), VOICE_DELAY);
        return;
    }
    ScreenShield::show();
    // A second tap during the wait restarts it, so the two taps lead to one click.
    if (_delayedClick)
        _delayedClick->kill();
    _delayedClick = Tween::delayedCall(this, Frames(_touchModeOverDuration), &ButtonClip::clickBehavior);
    announceVoice();
}

void ButtonClip::rolloutHandler(const Event& event) {
    if (!isEnabled()) {
        // Also keeps the roll-out from listeners added to the hit zone after this one.
        event.stopImmediatePropagation();
        return;
    }
    setState(STATE_OUT);
    stopTimer();
    announce(ClipEvent::ROLL_OUT);
}

void ButtonClip::announce(const char* type) {
    dispatchEvent(ClipEvent(type, _mc, {.bubbles = true, .cancelable = false}));
}

void ButtonClip::announceVoice() {
    dispatchEvent(ClipEvent(ClipEvent::VOICE_READY, _mc));
}

void ButtonClip::stopTimer() {
    if (const auto pending = std::move(_voiceTimer))
        pending->clearTimeout();
}

void ButtonClip::sleep() {
    // Only the first of several sleep() calls reaches the clip, and wakeup() mirrors this.
    if (!std::exchange(_isSleeping, true))
        component::ClipSleepUtils::sleepClip(_mc);
}

void ButtonClip::wakeup() {
    if (std::exchange(_isSleeping, false))
        component::ClipSleepUtils::wakeClip(_mc);
}

void ButtonClip::destroy() {
    if (const Ref<Clip> hitZone = std::move(_hitZone))
        hitZone->removeEventListeners(this);
    // From here on setState() does nothing.
    _mc.reset();
    stopTimer();
    Tween::killTweensOf(this);
    // Also sweeps out entries of buttons that went away without destroy().
    std::erase_if(*registry, [this](const Weak<ButtonClip>& entry) { return entry.expired() || entry.refersTo(this); });
}

LevelButtonClip::LevelButtonClip(Clip* source, int level) : ButtonClip(childOrSelf(source, "button")), _level(level) {}

}  // namespace tidewheel::games::shared
