#pragma once

// A clip with the frame at which its animation starts. It knows whether it plays, so it can be paused and resumed.

#include "core/core/EventDispatcher.h"
#include "framework/shared/sleepable/IGameSleepable.h"
#include "stage/clip/Frame.h"

namespace tidewheel::inline runtime {
class Clip;
}

namespace tidewheel::games::shared {

class AnimatedClip : public virtual EventDispatcher, public virtual IGameSleepable {
public:
    explicit AnimatedClip(Clip* clip, Frame startingFrame = {});

    // Plays from the starting frame, or from frame 2 without one. A label that the clip lacks is reported.
    virtual void execute();
    virtual void play();
    virtual void stop();
    virtual void playFrom(const Frame& frame);
    virtual void stopAt(const Frame& frame);
    virtual void pause();
    virtual void resume();

    // Null after destroy().
    Clip* mc() const { return _clip; }
    const QString& id() const { return _id; }
    void setId(QString id) { _id = std::move(id); }
    const Frame& startingFrame() const { return _startingFrame; }
    void setStartingFrame(Frame frame) { _startingFrame = std::move(frame); }
    // False when execute() would find no such label.
    bool canStart() const;
    // A pause does not clear it, and neither does the frame event "END".
    bool isPlaying() const { return _isPlaying; }

    bool isSleeping() const override { return _isSleeping; }
    void sleep() override;
    void wakeup() override;
    void destroy() override;

private:
    void onStopped() { _isPlaying = false; }

    Ref<Clip> _clip;
    Frame _startingFrame;
    QString _id;
    bool _isPlaying = false;
    bool _isPaused = false;
    bool _isSleeping = false;
};

}  // namespace tidewheel::games::shared
