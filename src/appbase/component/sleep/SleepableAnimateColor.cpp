/*
 * Runs a colour effect that a sleepable parent can pause and resume. Sleep remembers whether it
 * did the pausing itself, so waking leaves alone an effect that was paused beforehand.
 */
#include "appbase/component/sleep/SleepableAnimateColor.h"

#include "toolkit/style/Style.h"

namespace tidewheel::component {

SleepableAnimateColor::SleepableAnimateColor(toolkit::Component* target) : AnimateColor(target) {
    setColorFrom(0xFFFFFF);
    setColorTo(0xFF0000);
    setColorPropertyName(toolkit::Style::CONTENT_BACKGROUND_COLOR);
    setRepeatBehavior(Repeat::Reverse);
    setRepeatCount(2);
}

void SleepableAnimateColor::setParentSleepableContainer(ISleepable* parent) {
    if (_parent.refersTo(parent))
        return;
    if (const auto former = _parent.lock())
        former->removeSleepable(this);
    // Set before addSleepable(), which calls back into sleep() or wakeup() at once.
    _parent = parent;
    if (parent)
        parent->addSleepable(this);
}

void SleepableAnimateColor::sleep() {
    // A second pass would find the effect already paused, clear _pausedBySleep, and so keep
    // wakeup() from resuming it.
    if (isSleeping())
        return;
    Sleepable::sleep();
    _pausedBySleep = isPlaying() && !isPaused();
    if (_pausedBySleep)
        pause();
}

void SleepableAnimateColor::wakeup() {
    Sleepable::wakeup();
    if (std::exchange(_pausedBySleep, false))
        resume();
}

}  // namespace tidewheel::component
