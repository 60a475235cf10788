/*
 * Runs one sequence at a time and tidies up after it. execute() raises the shield if asked, stores
 * the callback and starts the sequence. The end comes back through onSequenceEnd(), a tap on the
 * shield through onShieldClicked(), and both lower the shield, let the sequence go, restart the
 * idle animation and run the callback. _options belongs to the sequence last started, which is how
 * lowerShield() knows whether there is a shield to take down.
 */
#include "framework/shared/sequence/SequencePlayer.h"

#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/display/ScreenShield.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKUtils;

namespace {

constexpr double BLOCK_MILLISECONDS = 600;

void call(const std::function<void()>& callback) {
    if (callback)
        callback();
}

}  // namespace

SequencePlayer::SequencePlayer(DisplayObjectContainer* screen) {
    ScreenShield::setScreen(screen);
}

void SequencePlayer::execute(Ref<Sequence> sequence, std::function<void()> callback, PlayOptions options) {
    if (!sequence) {
        SDKUtils::trace("[SequencePlayer] execute() sequence NULL");
        call(callback);  // The level's flow goes on only from here.
        return;
    }
    const Ref<SequencePlayer> self = this;
    if (_idleAnimation && options.stopIdle)
        _idleAnimation->stop();
    if (_sequence) {
        // This must come before _options is overwritten, since lowerShield() goes by the options
        // of the sequence being replaced.
        lowerShield();
        if (_sequence != sequence)
            _sequence->destroy();
    }
    if (options.useShield) {
        ScreenShield::show();
        ScreenShield::events().addEventListener(ScreenShield::SHIELD_CLICKED, this, &SequencePlayer::onShieldClicked);
    }

    // All state is in place before the sequence starts, because an empty one sends SEQUENCE_END
    // inside execute(), and onSequenceEnd() then needs the callback and the options.
    _options = options;
    _callback = std::move(callback);
    _sequence = sequence;
    sequence->addEventListener(Sequence::SEQUENCE_END, this, &SequencePlayer::onSequenceEnd);
    sequence->execute();
    dispatchEvent(SequencePlayerEvent(SequencePlayerEvent::SEQUENCE_PLAYER_START, sequence));
}

void SequencePlayer::stop() {
    if (!_sequence)
        return;
    _sequence->pause();
    // It will never end now, and a block that waited for its end would silence every later voice.
    unblock();
}

void SequencePlayer::onSequenceEnd(const SequenceEvent& event) {
    event.stopImmediatePropagation();
    // releaseSequence() may drop the player's reference, and the last event still has to carry the
    // sequence.
    const Ref<Sequence> ended = _sequence;
    lowerShield();
    releaseSequence();
    restartIdleAnimation();
    // The callback is taken out of its member before it runs, as it may call execute() and store a
    // new one. The shield is already down for the same reason: one raised by the callback must
    // stay up.
    call(std::exchange(_callback, {}));
    if (_playBackBlocked) {
        if (_blockTimer)
            _blockTimer->clearTimeout();
        _blockTimer = timer::setManagedTimeout(weakly(this, &SequencePlayer::unblock), BLOCK_MILLISECONDS);
    }
    dispatchEvent(SequencePlayerEvent(SequencePlayerEvent::SEQUENCE_PLAYER_END, ended));
}

void SequencePlayer::onShieldClicked() {
    if (!_options.skippable)
        return;
    releaseSequence();
    lowerShield();
    restartIdleAnimation();
    HighLightManager::cancelBlink();
    // Unlike at a normal end, the block is lifted at once and before the callback, so a block that
    // the callback sets remains.
    unblock();
    call(std::exchange(_callback, {}));
}

void SequencePlayer::lowerShield() {
    if (!_options.useShield)
        return;
    ScreenShield::hide();
    ScreenShield::events().removeEventListeners(this);
}

void SequencePlayer::releaseSequence() {
    if (!_sequence)
        return;
    _sequence->removeEventListeners(this);
    // Without auto-destroy the reference stays, so playingSequence() goes on returning this
    // sequence.
    if (_autoDestroy)
        std::exchange(_sequence, {})->destroy();
}

void SequencePlayer::unblock() {
    _playBackBlocked = false;
    if (const auto pending = std::move(_blockTimer))
        pending->clearTimeout();
}

void SequencePlayer::setIdleAnimation(Clip* clip, const QString& label) {
    setIdleAnimation(make<CueHandlerClip>(clip, label));
}

void SequencePlayer::setIdleAnimation(Ref<CueHandlerClip> animation) {
    _idleAnimation = std::move(animation);
    // Each END starts the animation again, which makes it loop. The animation must not be null.
    _idleAnimation->addEventListener(CueEvent::END, this, &SequencePlayer::replayIdleAnimation);
}

void SequencePlayer::executeIdleAnimation() {
    if (!_idleAnimation) {
        SDKUtils::reportError("[SequencePlayer] : No idle animation was defined.");
    } else if (_sequence) {
        SDKUtils::reportError(
            "[SequencePlayer] executeIdleAnimation : Cannot start idle animation while a sequence is aleady playing.");
    } else {
        _idleAnimation->execute();
    }
}

void SequencePlayer::cancelIdleAnimation() {
    // The member is emptied first, so an END sent during stop() would find nothing to replay.
    if (const Ref<CueHandlerClip> animation = std::move(_idleAnimation))
        animation->stop();
}

void SequencePlayer::restartIdleAnimation() {
    if (_resumeIdleAfterSeq)
        replayIdleAnimation();
}

void SequencePlayer::replayIdleAnimation() {
    if (_idleAnimation)
        _idleAnimation->execute();
}

void SequencePlayer::sleep() {
    _isSleeping = true;
    if (_sequence)
        _sequence->pause();
    if (_idleAnimation)
        _idleAnimation->pause();
}

void SequencePlayer::wakeup() {
    _isSleeping = false;
    if (_sequence)
        _sequence->resume();
    else if (_idleAnimation)
        _idleAnimation->resume();
}

void SequencePlayer::destroy() {
    releaseSequence();
    lowerShield();
    if (const Ref<CueHandlerClip> animation = std::move(_idleAnimation))
        animation->destroy();
    unblock();
    // The callback is dropped without being run.
    _callback = {};
}

}  // namespace tidewheel::games::shared
