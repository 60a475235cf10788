#pragma once

// Plays the application as a person would, without a display and on the virtual clock: it finds what is on the screen,
// and its taps go through real hit testing. Whatever it cannot do throws Error.
//
// A target is a path of steps joined by dots, each somewhere inside the one before. A step is an object's name or
// class, a "quoted" piece of a text, or both; [N] after it picks the Nth match. Only what shows counts.

#include "core/core/VirtualClock.h"
#include "stage/display/Stage.h"
#include "stage/host/Launch.h"

#include <QImage>

namespace tidewheel {

class Driver : public Object {
public:
    static constexpr double PATIENCE = 20'000;

    // `pixels` is the size of the screen's picture; the device's own when it is empty.
    Driver(VirtualClock& clock, const LaunchOptions& options, const ApplicationStarter& start, QSize pixels = {});

    Stage& stage() const { return *_stage; }
    // Without namespace or template arguments.
    static QString classOf(const DisplayObject& object);

    void wait(double milliseconds) { _clock->advance(milliseconds); }
    // Whether the application has asked to quit. It goes on running all the same: the caller decides what that means.
    bool hasQuit() const { return _hasQuit; }
    // `what` names the condition in the error.
    void waitUntil(const QString& what, const std::function<bool()>& condition, double limit = PATIENCE);

    // Front to back.
    std::vector<Ref<DisplayObject>> findAll(const QString& target) const;
    Ref<DisplayObject> find(const QString& target) const;
    // A point of the stage where a finger would land on the object; none while it is covered or takes no input.
    std::optional<QPointF> touchablePoint(DisplayObject& object) const;
    // Waits until the target can be touched and has come to rest.
    QPointF reach(const QString& target);

    void press(QPointF point);
    void move(QPointF point);
    void release(QPointF point);
    void tap(QPointF point);
    void tap(const QString& target) { tap(reach(target)); }
    void drag(QPointF from, QPointF to);
    void type(const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    // Brings the screen's picture up to date, painting only what changed.
    const QImage& screen();
    // A line for each named object and each text that shows: name, class, stage bounds and text.
    QString tree() const;
    // The sound files started, and the addresses opened, since last asked.
    QStringList takeHeard() { return std::exchange(_heard, {}); }
    QStringList takeOpened();
    const QStringList& heard() const { return _heard; }

private:
    class Opener;

    Ref<VirtualClock> _clock;
    Ref<Opener> _opener;
    Ref<Stage> _stage;
    QStringList _heard;
    bool _hasQuit = false;
};

}  // namespace tidewheel
