/*
 * Blinks objects by flipping a switch function on them at each timer tick. The glow type picks the
 * switch, and setGlow() and removeGlow() call the same switches without a timer. A new highlight
 * first ends the one in `running`, then waits out its start delay, and lasts until its ticks run
 * out, a click skips it or cancelBlink() is called. Whether the manager sleeps is kept in one
 * shared helper, which a highlight asks before it starts its timer or obeys a click.
 */
#include "framework/shared/display/HighLightManager.h"

#include "appbase/timer/ManagedTimer.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/display/FilterBitmapDrawer.h"
#include "stage/display/InputEvents.h"
#include "stage/display/Stage.h"

namespace tidewheel::games::shared {

using Objects = HighLightManager::Objects;
using GlowType = HighLightManager::GlowType;

namespace {

constexpr ColorTransform DARKENED{.redMultiplier = 0.5, .greenMultiplier = 0.5, .blueMultiplier = 0.5};

// Switches the look of one object on or off.
using Switch = std::function<void(DisplayObject*, bool)>;

// Its timers and listeners end with it.
class Highlight : public Object {
public:
    Highlight(Objects objects, Switch switchObject, int interval, int ticks)
        : _objects(std::move(objects)), _switch(std::move(switchObject)),
          _timer(make<timer::ManagedTimer>(interval, ticks)) {
        // Done once here, so that show() and send() can use the entries unchecked.
        std::erase_if(_objects, [](const Ref<DisplayObject>& object) { return !object; });
        _timer->addEventListener(TimerEvent::TIMER, this, &Highlight::onTick);
        // Goes through the manager rather than calling end() directly, so that `running` is
        // emptied too.
        _timer->addEventListener(TimerEvent::TIMER_COMPLETE, this, [] { HighLightManager::cancelBlink(); });
    }

    // Has to follow construction at once, as end() uses the timeout that is set here.
    void startAfter(double delay, bool skippable) {
        _start = timer::setManagedTimeout(weakly(this, [this, skippable] { start(skippable); }), delay);
    }

    // The look starts off, so odd ticks switch it on and even ones off. Six ticks of 200 ms show
    // it three times, and the last one leaves it off at 1200 ms.
    void toggle() { show(!_isOn); }

    void sleep() {
        if (!_timer->isPaused())
            _timer->stop();
    }

    void wakeup() {
        // A highlight still in its start delay must not begin blinking early just because the game
        // woke up.
        if (_hasStarted && !_timer->isPaused())
            _timer->start();
    }

    // Clears the delay first, so that a waiting highlight cannot start any more. STOP goes out
    // before the look is switched off, and also when START was never sent.
    void end() {
        _start->clearTimeout();
        _timer->stop();
        send(HighlightManagerEvent::STOP);
        show(false);
    }

private:
    void start(bool skippable) {
        // Listening begins after the delay, so a click during the delay does not skip the
        // highlight.
        if (skippable)
            Stage::instance().addEventListener(MouseEvent::CLICK, this, &Highlight::onClick);
        // When the delay runs out during sleep, this mark is what lets wakeup() start the timer
        // later. START is sent either way.
        _hasStarted = true;
        if (!HighLightManager::isSleeping())
            _timer->start();
        send(HighlightManagerEvent::START);
    }

    void onTick() {
        toggle();
        send(HighlightManagerEvent::BLINK_TICK);
    }

    void onClick() {
        if (!HighLightManager::isSleeping() && HighLightManager::sleepableHelper().isLongEnoughSinceWakeup())
            HighLightManager::cancelBlink();
    }

    void show(bool on) {
        _isOn = on;
        for (const Ref<DisplayObject>& object : _objects)
            _switch(object, on);
    }

    void send(const char* type) {
        for (const Ref<DisplayObject>& object : _objects)
            object->dispatchEvent(HighlightManagerEvent(type));
    }

    Objects _objects;
    Switch _switch;
    Ref<timer::ManagedTimer> _timer;
    Ref<timer::ManagedTimeoutTimer> _start;
    bool _hasStarted = false;
    bool _isOn = false;
};

Immortal<Ref<Highlight>> running;

void begin(Ref<Highlight> highlight, double startDelay, bool skippable) {
    // The old highlight switches its objects off here, before the new one exists in `running`. In
    // the other order it could put out a look that the new one had just switched on.
    HighLightManager::cancelBlink();
    *running = std::move(highlight);
    (*running)->startAfter(startDelay, skippable);
}

void switchFilter(DisplayObject* object, const GlowFilter& glow, bool on) {
    // Replaces the whole filter list, so switching off also drops filters that the object had from
    // elsewhere. With the list empty, the call below just removes the snapshot.
    object->setFilters(on ? Filters{glow} : Filters{});
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object))
        FilterBitmapDrawer::drawCurrentFilters(container);
}

// Objects that are not clips are passed over; a clip without the label keeps its frame and the
// lack is logged.
void showLabel(DisplayObject* object, const QString& label) {
    auto* clip = dynamic_cast<Clip*>(object);
    if (clip && clip->hasLabel(label))
        clip->gotoAndStop(label);
    else if (clip)
        cubbyhub::SDKUtils::trace("[HighLightManager] no frame " + label + " in " + clip->symbolName());
}

void switchChild(DisplayObject* object, const QString& name, bool on) {
    auto* container = dynamic_cast<DisplayObjectContainer*>(object);
    if (DisplayObject* child = container && !name.isEmpty() ? container->getChildByName(name) : nullptr)
        child->setVisible(on);
}

Switch glowSwitch(GlowType type, const GlowDescriptor& descriptor) {
    // The descriptor is captured by value because the switch outlives the caller's options.
    return [type, descriptor](DisplayObject* object, bool on) {
        if (type == HighLightManager::GLOW_TYPE_NORMAL)
            switchFilter(object, HighLightManager::normalGlow(), on);
        else if (type == HighLightManager::GLOW_TYPE_SHADOW)
            switchFilter(object, HighLightManager::highLiteGlow(), on);
        else if (type == HighLightManager::GLOW_TYPE_GOTO_LABEL)
            showLabel(object, on ? descriptor.glow : descriptor.idle);
        else if (type == HighLightManager::GLOW_TYPE_VISIBLE)
            switchChild(object, descriptor.child, on);
    };
}

void switchColor(DisplayObject* object, bool darkened) {
    // Off means the neutral transform, not the one the object had before.
    object->setColorTransform(darkened ? DARKENED : ColorTransform());
}

int givenOr(std::optional<int> given, int fallback) {
    // Zero counts as given; a missing or negative value takes the fallback.
    return given && *given >= 0 ? *given : fallback;
}

}  // namespace

void HighLightManager::setBlink(Objects objects, GlowType type, const BlinkOptions& options) {
    const int interval = givenOr(options.tickInterval, TIMER_DELAY);
    // A count of 0 becomes 1, so that there is a tick to end on.
    const int ticks = std::max(1, givenOr(options.tickCount, TIMER_REPEAT));
    begin(make<Highlight>(std::move(objects), glowSwitch(type, options.descriptor), interval, ticks),
          options.startDelay, options.skippable);
}

void HighLightManager::setTimedHighlight(Objects objects, GlowType type, int duration, const GlowDescriptor& descriptor,
                                         double startDelay, bool skippable) {
    // Built as a blink with a single tick: toggle() below switches the look on now, and that tick
    // switches it off. A duration of -1 becomes 200 * 6 = 1200 ms, so with a start delay of 500
    // the glow lasts 1700 ms.
    setBlink(std::move(objects), type,
             {descriptor, startDelay, givenOr(duration, TIMER_DELAY * TIMER_REPEAT), 1, skippable});
    (*running)->toggle();
}

void HighLightManager::setColorBlink(Objects clips, double startDelay, bool skippable) {
    begin(make<Highlight>(std::move(clips), switchColor, TIMER_DELAY, TIMER_REPEAT), startDelay, skippable);
}

void HighLightManager::cancelBlink() {
    // Taken out of `running` before end(), so a STOP listener that cancels again finds nothing to
    // end. The local reference keeps the highlight alive through end(), even when its own timer or
    // click led here.
    if (const Ref<Highlight> highlight = std::move(*running))
        highlight->end();
}

void HighLightManager::setGlow(DisplayObject* object, GlowType type, const GlowDescriptor& descriptor) {
    glowSwitch(type, descriptor)(object, true);
}

void HighLightManager::removeGlow(DisplayObject* object, GlowType type, const GlowDescriptor& descriptor) {
    glowSwitch(type, descriptor)(object, false);
}

void HighLightManager::setDownColor(const Objects& clips) {
    for (const Ref<DisplayObject>& clip : clips)
        switchColor(clip, true);
}

void HighLightManager::setNormalColor(const Objects& clips) {
    for (const Ref<DisplayObject>& clip : clips)
        switchColor(clip, false);
}

component::SleepableHelper& HighLightManager::sleepableHelper() {
    static Immortal<component::SleepableHelper> helper;
    return *helper;
}

void HighLightManager::sleep() {
    // The helper changes state last, because this test reads it. A second sleep() therefore leaves
    // the timer alone.
    if (!isSleeping() && *running)
        (*running)->sleep();
    sleepableHelper().sleep();
}

void HighLightManager::wakeup() {
    // Tested before the helper wakes, for the same reason as in sleep().
    if (isSleeping() && *running)
        (*running)->wakeup();
    sleepableHelper().wakeup();
}

}  // namespace tidewheel::games::shared
