/*
 * Moves the gauge's cursor and shows its progress in one of three ways: squares drawn by step, the
 * filled ending, or the timeline played from a labelled frame. The animated gauge wraps this in a
 * chain of tweens and a timeout: it zooms in, updates, holds, zooms out and then reports. Each
 * stage starts the next from its completion handler, so the gauge must stay alive and undisturbed
 * until the end event.
 */
#include "framework/shared/display/ProgressGauge.h"

#include "appbase/component/sleep/ClipSleepUtils.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "stage/tween/Tween.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKUtils;

namespace {

constexpr std::array<QRgb, 9> STEP_COLORS{0x66FF66, 0x33CC66, 0x01A638, 0x07BED0, 0x0091C2,
                                          0x005BC2, 0xAF2ABF, 0x7E2ABF, 0x4D2ABF};
constexpr QPointF ZOOM_CENTER(950, 400);
constexpr double HOLD_MILLISECONDS = 2000;

// How far the gaps between the blocks of cells push the cursor. `cell` counts from 0.
int blockGapBefore(int cell) {
    // The fifth cell is cell 4 and gets 2; the eighth is cell 7 and gets 4.
    return cell >= 7 ? 4 : cell >= 4 ? 2 : 0;
}

QPointF truncated(QPointF point) {
    return {std::trunc(point.x()), std::trunc(point.y())};
}

}  // namespace

void BasicProgressGauge::updateGauge() {
    if (!_clip)
        return;
    // Groups count from 1. Group 5 puts the cursor at 4 * 29 + 2 = 118, and group 1 at 0.
    if (DisplayObject* cursor = _clip->getChildByName("cursor"))
        cursor->setX((_cursorIndex - 1) * FILL_WIDTH + blockGapBefore(_cursorIndex - 1));
    // A list of steps wins over the other two ways, even when it is empty.
    if (_fillIndexByStep)
        updateGaugeByStep();
    else if (_isFilled)
        showFilled();
    else
        playFilling();
}

void BasicProgressGauge::showFilled() {
    // A gauge that has already played to its last frame does not play its ending again.
    if (_clip->currentFrame() == _clip->totalFrames())
        return;
    _clip->gotoAndStop("step_9");
    _clip->gotoAndPlay(_clip->currentFrame() + 1);
}

void BasicProgressGauge::playFilling() {
    // The label is that of the group before: a fill index of 4 plays from "step_3". Index 1 has
    // nothing filled yet and rests on the first frame.
    const QString label = QString("step_%1").arg(_fillIndex - 1);
    SDKUtils::trace("BasicProgressionGauge updateGauge() to : " + label);
    if (_fillIndex == 1)
        _clip->gotoAndStop(1);
    else if (_clip->hasLabel(label))
        _clip->gotoAndPlay(label);
    else
        SDKUtils::trace("updateGauge could not find keyframe : " + label);
}

void BasicProgressGauge::updateGaugeByStep() {
    QStringList steps;
    for (const int step : std::as_const(*_fillIndexByStep))
        steps.append(QString::number(step));
    SDKUtils::trace("updateGaugeByStep: " + steps.join(','));

    // Looked up by name, so that squares found from an earlier update are cleared and redrawn
    // instead of stacked.
    Ref<Sprite> squares = _clip->find<Sprite>("step_container");
    if (!squares) {
        squares = make<Sprite>();
        squares->setName("step_container");
        Clip* borders = _clip->find("borders");
        (borders ? borders : _clip.get())->addChild(squares);
    }
    squares->graphics().clear();
    for (int cell = 0; cell < std::ssize(STEP_COLORS); ++cell) {
        // Cells count from 0 but steps from 1. A cell whose step is not in the list is painted
        // white.
        squares->graphics().beginFill(_fillIndexByStep->contains(cell + 1) ? STEP_COLORS[std::size_t(cell)] : 0xFFFFFF);
        // Integer division comes first, so the extra gap grows by 2 after each three cells. Cell 4
        // gets 4 / 3 * 2 = 2 and starts at 19 + 2 + 4 * 31 = 145.
        const int groupGaps = cell / 3 * 2;
        squares->graphics().drawRect(19 + groupGaps + cell * (FILL_WIDTH + 2), 15, FILL_WIDTH, 18);
    }
}

void BasicProgressGauge::sleep() {
    if (!std::exchange(_isSleeping, true))
        component::ClipSleepUtils::sleepClip(_clip);
}

void BasicProgressGauge::wakeup() {
    if (std::exchange(_isSleeping, false))
        component::ClipSleepUtils::wakeClip(_clip);
}

void BasicProgressGauge::destroy() {
    if (_clip)
        _clip->stop();
}

AnimatedProgressGauge::AnimatedProgressGauge(Clip* clip, double zoomFactor)
    : BasicProgressGauge(clip), _zoomAmount(int(zoomFactor)) {
    if (!clip) {
        SDKUtils::trace("ERROR => gauge clip was null");
        return;
    }
    // Zooming out and resetClip() both return here, so a clip that began at 10.7 comes back to 10.
    _initialPosition = truncated(clip->position());
    _initialScale = {clip->scaleX(), clip->scaleY()};
    _zoomSound = make<Sound>(ZOOM_SOUND);
}

void AnimatedProgressGauge::zoomGauge() {
    if (_isZoomed)
        return;
    const QPointF size(_clip->width(), _clip->height());
    // Uses the size before zooming. Without the middle fix and with a factor of 2, an unscaled
    // gauge of 300 by 60 goes to (350, 280), and its far corner then lies on the zoom centre.
    const QPointF target = truncated(ZOOM_CENTER - size * (_useMiddleFix ? 0.5 : _zoomAmount));
    SoundPlayer::playSFX(_zoomSound, 3);
    Tween::to(_clip, 0.85s).x(target.x()).ease(Ease::OutBack);
    Tween::to(_clip, 0.8s)
        .y(target.y())
        .scale(_zoomAmount)
        .ease(Ease::OutBack)
        .onComplete(this, &AnimatedProgressGauge::onZoomedIn);
}

void AnimatedProgressGauge::onZoomedIn() {
    _isZoomed = true;
    // Waits until the gauge is large, so that the filling is seen at that size.
    updateGauge();
    // Kept in a member so that destroy() can call off the way back.
    _holdTimer = timer::setManagedTimeout(weakly(this, &AnimatedProgressGauge::zoomOut), HOLD_MILLISECONDS);
}

void AnimatedProgressGauge::zoomOut() {
    Tween::to(_clip, 0.78s).x(_initialPosition.x()).ease(Ease::InBack);
    Tween::to(_clip, 0.8s)
        .y(_initialPosition.y())
        .scaleX(_initialScale.x())
        .scaleY(_initialScale.y())
        .ease(Ease::InBack)
        .onComplete(this, &AnimatedProgressGauge::onZoomedOut);
}

void AnimatedProgressGauge::onZoomedOut() {
    _isZoomed = false;
    Tween::killTweensOf(_clip);
    // The completion belongs to the tween of y and scale, so x is set outright, wherever its own
    // tween has got to.
    _clip->setX(_initialPosition.x());
    dispatchEvent(Event(ZOOM_OVER));
}

void AnimatedProgressGauge::resetClip() {
    _clip->setPosition(_initialPosition);
    _clip->setScaleX(_initialScale.x());
    _clip->setScaleY(_initialScale.y());
    _clip->gotoAndStop(1);
}

void AnimatedProgressGauge::destroy() {
    // The timeout goes first; otherwise zoomOut() could still start new tweens after the old ones
    // were killed.
    if (const auto pending = std::move(_holdTimer))
        pending->clearTimeout();
    if (_clip)
        Tween::killTweensOf(_clip);
}

}  // namespace tidewheel::games::shared
