#pragma once

// Moves numeric properties to new values over time, a step each frame:
//
//     _zoom = Tween::to(_clip, 0.8s).y(top).scale(2).ease(Ease::OutBack).onComplete(this, &Gauge::onZoomed);
//     Tween::delayedCall(this, Frames(40), &Button::click);
//
// A tween runs whether or not it is kept, and ends with its target. It takes its start values when its delay ends,
// and then takes the properties it names from the target's other tweens; one left with none is killed.

#include "core/core/Listener.h"

#include <QEasingCurve>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <chrono>
#include <vector>

namespace tidewheel::inline runtime {

using namespace std::chrono_literals;

using Ease = QEasingCurve::Type;

// A length counted in display frames.
struct Frames {
    explicit constexpr Frames(int frames) : count(frames) {}

    int count;
};

// A length of time or a number of frames.
struct TweenSpan {
    template <class Count, class Period>
    TweenSpan(std::chrono::duration<Count, Period> time)
        : amount(std::chrono::duration<double, std::milli>(time).count()) {}
    TweenSpan(Frames frames) : amount(frames.count), countsFrames(true) {}

    double amount;
    bool countsFrames = false;
};

template <class Target>
class TweenBuilder;

class Tween : public Object {
public:
    // Without a target the tween is dead from the start.
    template <class Target>
    static TweenBuilder<Target> to(Target* target, TweenSpan duration) {
        return {start(target, duration), target};
    }

    template <class Target>
    static TweenBuilder<Target> to(const Ref<Target>& target, TweenSpan duration) {
        return to(target.get(), duration);
    }

    // `function` is a method of `owner` or a lambda. The call is a tween of its owner: paused and killed like one.
    template <class Owner, class Function>
    static Ref<Tween> delayedCall(Owner* owner, TweenSpan delay, Function function) {
        return to(owner, delay).onComplete(owner, std::move(function));
    }

    static bool isTweening(const Object* target);
    static void killTweensOf(const Object* target);
    static void killAll();
    // Holds every tween, those made meanwhile too. A tween paused by itself stays paused after resumeAll().
    static void pauseAll();
    static void resumeAll();

    Tween(const Object* target, TweenSpan duration);

    void pause();
    void resume();
    // Leaves the properties where they are; the completion callback is not called.
    void kill();
    bool isPaused() const { return _paused; }
    // True until it has completed or been killed.
    bool isActive() const { return _phase != Phase::Over && !_target.expired(); }

private:
    template <class Target>
    friend class TweenBuilder;
    friend class TweenEngine;

    enum class Phase { Waiting, Moving, Over };

    struct Property {
        QString name;
        std::function<double()> read;
        std::function<void(double)> write;
        double to;
        double from = 0;
    };

    static Ref<Tween> start(const Object* target, TweenSpan duration);

    bool isRunning() const;
    void catchUp();
    double passed(const TweenSpan& span) const { return span.countsFrames ? _frames : _milliseconds; }
    void begin();
    void yieldPropertiesTo(const Tween& successor);
    void step();

    Weak<const Object> _target;
    TweenSpan _duration;
    TweenSpan _delay = 0s;
    QEasingCurve _curve = Ease::OutQuad;
    std::vector<Property> _properties;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;

    Phase _phase = Phase::Waiting;
    bool _paused = false;
    // Counted from the start of the present phase.
    double _milliseconds = 0;
    int _frames = 0;
    double _countedUntil;
};

// Says what a new tween does. Keep it as a Ref<Tween> to pause or kill the tween later.
template <class Target>
class TweenBuilder {
public:
    TweenBuilder(Ref<Tween> tween, Target* target) : _tween(std::move(tween)), _target(target) {}

    operator Ref<Tween>() const { return _tween; }

    TweenBuilder& x(double to) { return property("x", &Target::x, &Target::setX, to); }
    TweenBuilder& y(double to) { return property("y", &Target::y, &Target::setY, to); }
    TweenBuilder& position(QPointF to) { return x(to.x()).y(to.y()); }
    TweenBuilder& scaleX(double to) { return property("scaleX", &Target::scaleX, &Target::setScaleX, to); }
    TweenBuilder& scaleY(double to) { return property("scaleY", &Target::scaleY, &Target::setScaleY, to); }
    TweenBuilder& scale(double to) { return scaleX(to).scaleY(to); }
    TweenBuilder& rotation(double to) { return property("rotation", &Target::rotation, &Target::setRotation, to); }
    TweenBuilder& alpha(double to) { return property("alpha", &Target::alpha, &Target::setAlpha, to); }

    // Scales while `point`, in the target's own coordinates, stays where it is.
    TweenBuilder& scaleAround(QPointF point, double toX, double toY) {
        property("scaleX", &Target::scaleX, pinning(point, &Target::setScaleX), toX);
        return property("scaleY", &Target::scaleY, pinning(point, &Target::setScaleY), toY);
    }

    // Any other number: `.property("progress", &Bar::progress, &Bar::setProgress, 1)`.
    template <class Getter, class Setter>
    TweenBuilder& property(const QString& name, Getter getter, Setter setter, double to) {
        _tween->_properties.push_back({name, std::bind_front(getter, _target), std::bind_front(setter, _target), to});
        return *this;
    }

    // A quadratic ease-out unless set.
    TweenBuilder& ease(const QEasingCurve& curve) {
        _tween->_curve = curve;
        return *this;
    }

    TweenBuilder& delay(TweenSpan delay) {
        _tween->_delay = delay;
        return *this;
    }

    // `function` is a method of `owner` or a lambda; it is not called once the owner is gone.
    template <class Owner, class Function>
    TweenBuilder& onUpdate(Owner* owner, Function function) {
        _tween->_onUpdate = weakly(owner, std::move(function));
        return *this;
    }

    template <class Owner, class Function>
    TweenBuilder& onComplete(Owner* owner, Function function) {
        _tween->_onComplete = weakly(owner, std::move(function));
        return *this;
    }

private:
    template <class Setter>
    static auto pinning(QPointF point, Setter setScale) {
        return [point, setScale](Target* target, double scale) {
            const auto offset = [&] {
                return QTransform().rotate(target->rotation()).scale(target->scaleX(), target->scaleY()).map(point);
            };
            const QPointF before = offset();
            (target->*setScale)(scale);
            const QPointF shift = before - offset();
            target->setX(target->x() + shift.x());
            target->setY(target->y() + shift.y());
        };
    }

    Ref<Tween> _tween;
    Target* _target;
};

}  // namespace tidewheel::inline runtime
