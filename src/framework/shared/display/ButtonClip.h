#pragma once

// Makes a button of a clip whose frame labels are its states. In touch mode a tap shows "over" and announces a voice,
// and the click follows some frames later, behind the input shield. In mouse mode a click acts at once.

#include "appbase/timer/ManagedTimer.h"
#include "core/core/Value.h"
#include "framework/shared/sleepable/IGameSleepable.h"
#include "stage/clip/Clip.h"
#include "stage/tween/Tween.h"

namespace tidewheel::games::shared {

class ClipEvent : public EventKind<ClipEvent> {
public:
    static constexpr auto CLICK = "click";
    static constexpr auto ROLL_OVER = "rollOver";
    static constexpr auto ROLL_OUT = "rollOut";
    static constexpr auto VOICE_READY = "voiceReady";

    ClipEvent(QString type, Clip* clip, Options options = {}) : EventKind(std::move(type), options), _mc(clip) {}

    Clip* mc() const { return _mc; }

private:
    Ref<Clip> _mc;
};

class ButtonClip : public virtual EventDispatcher, public virtual IGameSleepable {
public:
    static constexpr auto STATE_IDLE = "idle";
    static constexpr auto STATE_OUT = "out";
    static constexpr auto STATE_OVER = "over";
    static constexpr auto STATE_DOWN = "down";
    static constexpr auto STATE_DISABLED = "disabled";

    enum class Mode { Touch, Mouse };

    static std::vector<Ref<ButtonClip>> all();
    static void lockAll() { _allLocked = true; }
    static void unlockAll() { _allLocked = false; }

    explicit ButtonClip(Clip* clip, Mode mode = Mode::Touch);

    // Both are null after destroy().
    Clip* mc() const { return _mc; }
    Clip* hitzone() const { return _hitZone; }

    // In frames.
    int touchModeOverDuration() const { return _touchModeOverDuration; }
    void setTouchModeOverDuration(int frames) { _touchModeOverDuration = frames; }
    // The listeners stay as the constructor's mode set them up.
    void setMode(Mode mode) { _mode = mode; }
    void removeRollOverRollOut();

    // A locked button still takes taps; it only swallows roll-outs.
    bool locked() const { return _locked; }
    void setLocked(bool locked) { _locked = locked; }
    bool isEnabled() const { return !_locked && !_allLocked; }
    // Plays the label. Without one the clip rests on its first frame, or for "over" stays as it is.
    void setState(const QString& state);
    const Value& data() const { return _data; }
    void setData(Value data) { _data = std::move(data); }
    double assetRotation() const { return _mc->rotation(); }
    void setAssetRotation(double degrees) { _mc->setRotation(degrees); }

    bool isSleeping() const override { return _isSleeping; }
    void sleep() override;
    void wakeup() override;
    void destroy() override;

protected:
    virtual void clickBehavior();
    virtual void rollOverBehavior();
    virtual void rolloutHandler(const Event& event);

    // Sends a bubbling ClipEvent.
    void announce(const char* type);

private:
    void clickHandler();
    void announceVoice();
    void stopTimer();

    static inline bool _allLocked = false;

    Ref<Clip> _mc;
    Ref<Clip> _hitZone;
    Mode _mode;
    int _touchModeOverDuration = 40;
    Value _data;
    Ref<timer::ManagedTimeoutTimer> _voiceTimer;
    Ref<Tween> _delayedClick;
    bool _locked = false;
    bool _isSleeping = false;
};

// A button of the level selection, over the source's child "button" when it has one.
class LevelButtonClip : public ButtonClip {
public:
    static constexpr int NB_BUTTON = 3;
    static constexpr int LEVEL1 = 1;
    static constexpr int LEVEL2 = 2;
    static constexpr int LEVEL3 = 3;

    LevelButtonClip(Clip* source, int level);

    int level() const { return _level; }
    // Every level is open from the start.
    void setLevelButton(int /*highestLevelCompleted*/) {}

private:
    int _level;
};

}  // namespace tidewheel::games::shared
