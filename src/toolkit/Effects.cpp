/*
 * Animates components from the frame ticker. play() calls begin() for the targets, shows the first
 * value through seek() and starts listening; onFrame() then turns elapsed clock time into an eased
 * fraction, which seek() passes to the subclass's apply(), until end() sets the final values.
 * Sequence drives its steps through the same begin(), fractionAt() and apply() without playing
 * them, so the steps run no clock and send no events of their own.
 */
#include "toolkit/Effects.h"

#include "core/core/Clock.h"
#include "core/core/FrameTicker.h"
#include "toolkit/Component.h"
#include "toolkit/style/Colors.h"

#include <numbers>

namespace tidewheel::toolkit {

Effect::Effect(Component* target) {
    if (target)
        setTargets({target});
}

void Effect::setTargets(const QList<Component*>& targets) {
    _targets = {targets.begin(), targets.end()};
}

void Effect::play(const QList<Component*>& targets, Direction direction) {
    // Ending an earlier play gives up the effect's hold on itself, so this reference bridges the
    // gap until _keepAlive holds it again.
    const Ref<Effect> self = this;
    end();
    _playingOn = targets.isEmpty() ? _targets : QList<Weak<Component>>(targets.begin(), targets.end());
    _direction = direction;
    _playedBeforePause = 0;
    _keepAlive.hold(this);
    for (const Weak<Component>& observed : _playingOn) {
        if (const Ref<Component> target = observed.lock())
            begin(*target);
    }
    seek(0);
    run();
}

void Effect::playUnlessPlaying(const QList<Component*>& targets) {
    if (!isPlaying())
        play(targets);
}

void Effect::pause() {
    if (!isPlaying() || _isPaused)
        return;
    _isPaused = true;
    _playedBeforePause = Clock::now() - _startTime;
    FrameTicker::instance().removeEventListeners(this);
}

void Effect::resume() {
    if (_isPaused)
        run();
}

void Effect::stop() {
    FrameTicker::instance().removeEventListeners(this);
    _isPaused = false;
    const auto self = _keepAlive.release();
}

void Effect::end() {
    if (!isPlaying())
        return;
    const Ref<Effect> self = this;
    seek(totalDuration());
    // Stopping comes before the event so that a listener may play the effect again; the other way
    // round, stop() would cancel that new play.
    stop();
    dispatchEvent(Event(EFFECT_END));
}

void Effect::run() {
    _isPaused = false;
    // Backdates the start by the time already played: paused after 200 ms and resumed at clock
    // 5000, it counts from 4800.
    _startTime = Clock::now() - _playedBeforePause;
    FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, &Effect::onFrame,
                                             {.priority = FrameTicker::TWEENS});
}

void Effect::onFrame() {
    if (!isPlaying() || _isPaused)
        return;
    const double time = Clock::now() - _startTime;
    if (time < totalDuration())
        seek(time);
    else
        end();
}

double Effect::fractionAt(double time) const {
    // With 500 ms, two runs and Reverse, time 750 gives 1.5 runs, so run 1 goes back from 1 and
    // stands at 0.5 before easing. A zero duration counts as finished.
    const double runs = _duration > 0 ? std::clamp(time / _duration, 0.0, double(_repeatCount)) : _repeatCount;
    // At the very end `runs` equals the count. Without this limit a looping effect would finish on
    // the start value of one run too many.
    const int run = std::min(int(runs), _repeatCount - 1);
    const bool runsBack = _repeatBehavior == Repeat::Reverse && run % 2 == 1;
    return _easing.valueForProgress(runsBack ? 1 - (runs - run) : runs - run);
}

void Effect::seek(double time) {
    // Backward play reads the same timeline from its end, so it opens with the final values.
    const double fraction = fractionAt(_direction == Direction::Forward ? time : totalDuration() - time);
    for (const Weak<Component>& observed : _playingOn) {
        if (const Ref<Component> target = observed.lock())
            apply(*target, fraction);
    }
}

void AnimateColor::apply(Component& target, double fraction) {
    target.setStyle(_style, blend(_from, _to, fraction));
}

void Rotate::begin(Component& target) {
    _from = target.turn();
}

void Rotate::apply(Component& target, double fraction) {
    target.setTurn(std::lerp(_from, _to, fraction));
}

Shake::Shake(Component* target) : Effect(target) {
    setEasing(QEasingCurve::Linear);
}

void Shake::apply(Component& target, double fraction) {
    constexpr double REACH = 12;
    constexpr int SWINGS = 3;
    // The swing dies away as the fraction grows, and whole swings make the sine zero at the end.
    // At 1/12 the sine is 1 and the offset 12 * 11/12 = 11.
    target.setNudge({REACH * (1 - fraction) * std::sin(2 * std::numbers::pi * SWINGS * fraction), 0});
}

Enter::Enter(Component* target, QPointF offset) : Effect(target), _offset(offset) {
    setDuration(160);
    setEasing(QEasingCurve::OutQuad);
}

void Enter::apply(Component& target, double fraction) {
    target.setAlpha(fraction);
    target.setNudge(_offset * (1 - fraction));
}

Sequence::Sequence(const QList<Ref<Effect>>& steps, Component* target) : Effect(target), _steps(steps) {
    // Linear easing keeps fraction * duration() equal to real time, as each step applies its own
    // easing. The sum is taken once, so later changes to a step's duration are not counted.
    setEasing(QEasingCurve::Linear);
    setDuration(0);
    for (const Ref<Effect>& step : _steps)
        setDuration(duration() + step->totalDuration());
}

void Sequence::begin(Component& target) {
    _reached[&target] = -1;
}

void Sequence::apply(Component& target, double fraction) {
    // A step that a slow frame has jumped over still leaves its final values.
    double time = fraction * duration();
    qsizetype& reached = _reached[&target];
    for (qsizetype index = 0; index < _steps.size() && time >= 0; ++index) {
        Effect& step = *_steps[index];
        // A step begins only when reached, so a Rotate starts from the angle that earlier steps
        // left. With steps of 100 and 200 ms, time 150 gives the first its final value and the
        // second its value at 50.
        if (index > reached) {
            step.begin(target);
            reached = index;
        }
        step.apply(target, step.fractionAt(time));
        time -= step.totalDuration();
    }
}

}  // namespace tidewheel::toolkit
