#pragma once

// Short animations of components: a colour flash, a rotation, a shake, and sequences of them.
// An effect holds itself while it plays, and does not hold its targets.

#include "core/core/EventDispatcher.h"

#include <QEasingCurve>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRgb>

namespace tidewheel::toolkit {

class Component;

class Effect : public virtual EventDispatcher {
public:
    // Sent when it has played to its end; not when it was stopped.
    static constexpr auto EFFECT_END = "effectEnd";

    enum class Repeat { Loop, Reverse };
    enum class Direction { Forward, Backward };

    explicit Effect(Component* target = nullptr);

    void setTargets(const QList<Component*>& targets);
    // Of one run, in milliseconds.
    double duration() const { return _duration; }
    void setDuration(double milliseconds) { _duration = milliseconds; }
    void setRepeatCount(int count) { _repeatCount = count; }
    void setRepeatBehavior(Repeat behavior) { _repeatBehavior = behavior; }
    void setEasing(QEasingCurve::Type easing) { _easing = easing; }

    // Plays from the start: on `targets` if there are any, else on the effect's own.
    void play(const QList<Component*>& targets = {}, Direction direction = Direction::Forward);
    void playUnlessPlaying(const QList<Component*>& targets = {});
    void pause();
    void resume();
    // Leaves the targets as they are at this moment.
    void stop();
    // Jumps to the end.
    void end();

    // A paused effect still counts as playing.
    bool isPlaying() const { return _keepAlive.isHeld(); }
    bool isPaused() const { return _isPaused; }

protected:
    // Called for each target before the first apply() of a play.
    virtual void begin(Component&) {}
    // `fraction` is eased, and goes from 0 to 1 in each run.
    virtual void apply(Component& target, double fraction) = 0;

private:
    friend class Sequence;

    double totalDuration() const { return _duration * _repeatCount; }
    double fractionAt(double time) const;
    void run();
    void onFrame();
    void seek(double time);

    QList<Weak<Component>> _targets;
    QList<Weak<Component>> _playingOn;
    double _duration = 500;
    int _repeatCount = 1;
    Repeat _repeatBehavior = Repeat::Loop;
    QEasingCurve _easing = QEasingCurve::InOutSine;
    Direction _direction = Direction::Forward;
    double _startTime = 0;
    double _playedBeforePause = 0;
    bool _isPaused = false;
    KeepAlive _keepAlive;
};

// Blends a colour style of the targets.
class AnimateColor : public Effect {
public:
    using Effect::Effect;

    void setColorFrom(QRgb color) { _from = color; }
    void setColorTo(QRgb color) { _to = color; }
    void setColorPropertyName(const QString& styleName) { _style = styleName; }

protected:
    void apply(Component& target, double fraction) override;

private:
    QRgb _from = 0;
    QRgb _to = 0;
    QString _style = "color";
};

// Turns one target about its centre, from its present angle, without moving anything else.
class Rotate : public Effect {
public:
    Rotate(Component* target, double angleTo) : Effect(target), _to(angleTo) {}

protected:
    void begin(Component& target) override;
    void apply(Component& target, double fraction) override;

private:
    double _from = 0;
    double _to;
};

// Wags the targets from side to side, like a head saying no, and leaves them where they were.
class Shake : public Effect {
public:
    explicit Shake(Component* target = nullptr);

protected:
    void apply(Component& target, double fraction) override;
};

// Fades the targets in as they glide to their place from `offset` away.
class Enter : public Effect {
public:
    Enter(Component* target, QPointF offset);

protected:
    void apply(Component& target, double fraction) override;

private:
    QPointF _offset;
};

// Plays its steps one after the other, on its own targets.
class Sequence : public Effect {
public:
    explicit Sequence(const QList<Ref<Effect>>& steps, Component* target = nullptr);

protected:
    void begin(Component& target) override;
    void apply(Component& target, double fraction) override;

private:
    QList<Ref<Effect>> _steps;
    // For each target, the last step that has begun on it.
    QHash<const Component*, qsizetype> _reached;
};

}  // namespace tidewheel::toolkit
