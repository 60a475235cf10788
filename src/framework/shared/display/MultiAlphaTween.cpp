/*
 * Runs one alpha tween per object and a delayed call of the same length that reports the end once,
 * to the callback and then to the event's listeners. They share one list, so that sleep, wakeup
 * and destroy reach the delayed call as well.
 */
#include "framework/shared/display/MultiAlphaTween.h"

namespace tidewheel::games::shared {

MultiAlphaTween::MultiAlphaTween(Objects objects, int milliseconds, Mode mode, std::function<void()> callback)
    : _objects(std::move(objects)), _callback(std::move(callback)) {
    const std::chrono::milliseconds duration(milliseconds);
    for (const Ref<DisplayObject>& object : _objects) {
        if (mode == FADE_IN)
            object->setAlpha(0);
        _tweens.push_back(Tween::to(object, duration).alpha(mode == FADE_IN ? 1 : 0).ease(Ease::OutQuint));
    }
    // The pending call holds this object, so nobody else has to.
    _tweens.push_back(Tween::delayedCall(this, duration, [self = Ref(this)] { self->onComplete(); }));
}

void MultiAlphaTween::onComplete() {
    if (_callback)
        _callback();
    dispatchEvent(Event(TWEEN_DONE));
    // The list holds the delayed call and that call holds this object; clearing the list breaks
    // the ring.
    _tweens.clear();
}

void MultiAlphaTween::sleep() {
    if (!std::exchange(_isSleeping, true))
        std::ranges::for_each(_tweens, &Tween::pause);
}

void MultiAlphaTween::wakeup() {
    if (std::exchange(_isSleeping, false))
        std::ranges::for_each(_tweens, &Tween::resume);
}

void MultiAlphaTween::destroy() {
    _objects.clear();
    // The list is taken out first, since killing the delayed call may let go of the last reference
    // to this object.
    for (const Ref<Tween>& tween : std::exchange(_tweens, {}))
        tween->kill();
}

}  // namespace tidewheel::games::shared
