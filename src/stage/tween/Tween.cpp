/*
 * Steps the live tweens on each display frame. Tween::start() hands a tween to the engine, whose
 * frame handler begins those without a delay and then steps them all: a step counts time, waits
 * out the delay, writes the properties and runs the callbacks. Whether time counts depends on the
 * tween's own pause and on the engine's, so catchUp() has to run before either flag changes.
 */
#include "stage/tween/Tween.h"

#include "core/core/Clock.h"
#include "core/core/Error.h"
#include "core/core/FrameTicker.h"

#include <algorithm>
#include <cmath>

namespace tidewheel::inline runtime {

// Holds the live tweens, oldest first, and listens to the frames only while there are any.
class TweenEngine : public Object {
public:
    static TweenEngine& instance() {
        static Immortal<Ref<TweenEngine>> engine(make<TweenEngine>());
        return **engine;
    }

    void add(Ref<Tween> tween) {
        _tweens.push_back(std::move(tween));
        FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, &TweenEngine::onFrame,
                                                 {.priority = FrameTicker::TWEENS});
    }

    // A snapshot: callbacks start and kill tweens.
    std::vector<Ref<Tween>> tweens() const { return _tweens; }

    bool isPaused() const { return _paused; }

    void setPaused(bool paused) {
        // Settles each tween's time under the old flag. Otherwise the stretch since its last step
        // would be lost on pausing, and the whole pause would be counted on resuming.
        for (const auto& tween : _tweens)
            tween->catchUp();
        _paused = paused;
    }

private:
    void onFrame() {
        // A tween started by a callback during this pass is not in the copy and takes its first
        // step in a later one.
        const auto current = tweens();
        // A tween without a delay takes over before the one it replaces can move again, or complete.
        for (const auto& tween : current) {
            if (tween->isRunning() && tween->_phase == Tween::Phase::Waiting && tween->_delay.amount <= 0)
                guarded([&] { tween->begin(); });
        }
        for (const auto& tween : current)
            guarded([&] { tween->step(); });

        std::erase_if(_tweens, [](const auto& tween) { return !tween->isActive(); });
        if (_tweens.empty())
            FrameTicker::instance().removeEventListeners(this);
    }

    std::vector<Ref<Tween>> _tweens;
    bool _paused = false;
};

namespace {

// Frame times are fractions of a millisecond, whose sums fall just short of a round duration.
constexpr double ROUNDING = 1e-6;

}  // namespace

Ref<Tween> Tween::start(const Object* target, TweenSpan duration) {
    const auto tween = make<Tween>(target, duration);
    TweenEngine::instance().add(tween);
    return tween;
}

bool Tween::isTweening(const Object* target) {
    return std::ranges::any_of(TweenEngine::instance().tweens(),
                               [&](const auto& tween) { return tween->isActive() && tween->_target.refersTo(target); });
}

void Tween::killTweensOf(const Object* target) {
    for (const auto& tween : TweenEngine::instance().tweens()) {
        if (tween->_target.refersTo(target))
            tween->kill();
    }
}

void Tween::killAll() {
    for (const auto& tween : TweenEngine::instance().tweens())
        tween->kill();
}

void Tween::pauseAll() {
    TweenEngine::instance().setPaused(true);
}

void Tween::resumeAll() {
    TweenEngine::instance().setPaused(false);
}

Tween::Tween(const Object* target, TweenSpan duration)
    : _target(target), _duration(duration), _countedUntil(Clock::now()) {}

void Tween::pause() {
    catchUp();
    _paused = true;
}

void Tween::resume() {
    catchUp();
    _paused = false;
}

void Tween::kill() {
    _phase = Phase::Over;
    // After a kill from within onUpdate on the last step, step() finds no completion callback to
    // run. onUpdate itself stays, since clearing it could destroy the function that is running.
    _onComplete = nullptr;
}

bool Tween::isRunning() const {
    return isActive() && !_paused && !TweenEngine::instance().isPaused();
}

void Tween::catchUp() {
    const double now = Clock::now();
    if (isRunning())
        _milliseconds += now - _countedUntil;
    _countedUntil = now;
}

void Tween::begin() {
    const auto target = _target.lock();
    for (const auto& other : TweenEngine::instance().tweens()) {
        // This tween is still Waiting here, so it does not yield to itself.
        if (other->_phase == Phase::Moving && other->_target.refersTo(target))
            other->yieldPropertiesTo(*this);
    }
    _phase = Phase::Moving;
    // Read only after the others have yielded, so the move sets out from where they left the
    // property: one caught at 40 on its way to 100 goes on from 40.
    for (Property& property : _properties)
        property.from = property.read();
}

void Tween::yieldPropertiesTo(const Tween& successor) {
    const auto isTaken = [&](const Property& property) {
        return std::ranges::count(successor._properties, property.name, &Property::name) > 0;
    };
    // A tween that had no properties to begin with, such as a delayed call, loses none here and so
    // is not killed.
    if (std::erase_if(_properties, isTaken) > 0 && _properties.empty())
        kill();
}

void Tween::step() {
    if (!isRunning())
        return;
    // Keeps the target alive through the writes, which hold only a bare pointer to it.
    const auto target = _target.lock();
    catchUp();
    ++_frames;

    if (_phase == Phase::Waiting) {
        if (passed(_delay) + ROUNDING < _delay.amount)
            return;
        // The overshoot counts towards the move: a delay of 100 ms noticed at 107 leaves 7, and
        // the first values are written in this same step.
        _milliseconds = _delay.countsFrames ? 0 : _milliseconds - _delay.amount;
        _frames = 0;
        begin();
    }

    // A complete tween gets a share of exactly 1, so it lands on the end value itself, and a
    // duration of zero never reaches the division.
    const bool isComplete = passed(_duration) + ROUNDING >= _duration.amount;
    const double share = isComplete ? 1 : _curve.valueForProgress(passed(_duration) / _duration.amount);
    for (const Property& property : _properties)
        property.write(std::lerp(property.from, property.to, share));
    if (_onUpdate)
        _onUpdate();
    if (!isComplete)
        return;

    _phase = Phase::Over;
    if (const auto onComplete = std::exchange(_onComplete, nullptr))
        onComplete();
}

}  // namespace tidewheel::inline runtime
