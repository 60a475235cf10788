/*
 * Passes sleep and wake-up from a parent to its children, which it holds by weak reference, and
 * tolerates changes to the list during the walk. The lockable variant puts a check in front of
 * both transitions and hands its lock down to lockable children.
 */
#include "appbase/component/sleep/SleepableHelper.h"

#include "core/core/Clock.h"

#include <QScopedValueRollback>

namespace tidewheel::component {

ISleepable::List SleepableHelper::sleepables() const {
    ISleepable::List living;
    for (const auto& slot : _children) {
        if (auto child = slot.lock())
            living.push_back(std::move(child));
    }
    return living;
}

void SleepableHelper::setSleepables(const ISleepable::List& children) {
    _children.assign(children.begin(), children.end());
}

void SleepableHelper::addSleepable(ISleepable* child) {
    if (!child)
        return;
    // Erasing shifts later slots forward: during a walk at index 1, the child at index 2 could
    // move to 1 and be skipped. Dead slots therefore stay until an addition outside a walk.
    if (!_isWalking)
        std::erase_if(_children, [](const auto& slot) { return slot.expired(); });
    if (std::none_of(_children.begin(), _children.end(), [&](const auto& slot) { return slot.refersTo(child); }))
        _children.emplace_back(child);

    // While the children are falling asleep the mark is still clear, so a new child added then is
    // woken first, and put to sleep when the walk reaches its slot at the end.
    if (_isSleeping)
        child->sleep();
    else
        child->wakeup();
}

void SleepableHelper::removeSleepable(ISleepable* child) {
    for (auto& slot : _children) {
        if (slot.refersTo(child))
            slot.reset();
    }
}

void SleepableHelper::sleep() {
    if (_isSleeping)
        return;
    tellChildren(&ISleepable::sleep);
    _isSleeping = true;
}

void SleepableHelper::wakeup() {
    if (!_isSleeping)
        return;
    _isSleeping = false;
    tellChildren(&ISleepable::wakeup);
    // Taken after the children have woken, so the time they need does not count as elapsed.
    _wakeupTime = int(Clock::now());
}

int SleepableHelper::elapsedSinceWakeup() const {
    return int(Clock::now()) - _wakeupTime;
}

bool SleepableHelper::isLongEnoughSinceWakeup() const {
    // The limit itself is not enough: with 150 ms, 150 elapsed gives false and 151 gives true.
    return !_isSleeping && elapsedSinceWakeup() > SleepableConstants::WAKEUP_ENABLE_MOUSE_MS;
}

void SleepableHelper::tellChildren(void (ISleepable::*transition)()) {
    // Restores the earlier value rather than false, so a nested walk does not end the protection
    // of the outer one.
    const QScopedValueRollback walking(_isWalking, true);
    // By index, since a child may add children.
    for (std::size_t index = 0; index < _children.size(); ++index) {
        if (const auto child = _children[index].lock())
            std::invoke(transition, *child);
    }
}

void LockableSleepableHelper::setSleepStateLocked(bool locked) {
    if (std::exchange(_isLocked, locked) != locked)
        refreshSleepablesLockedState();
}

// Also brings children given through setSleepables() in line, since that call does not hand on the
// lock.
void LockableSleepableHelper::refreshSleepablesLockedState() {
    for (const auto& child : sleepables())
        shareLockWith(child);
}

void LockableSleepableHelper::addSleepable(ISleepable* child) {
    SleepableHelper::addSleepable(child);
    // Follows the base call because a child locked first would ignore the sleep() or wakeup() it
    // receives there.
    shareLockWith(child);
}

// Hides the base method without overriding it, so the lock counts only for calls made through this
// type.
void LockableSleepableHelper::sleep() {
    if (!_isLocked)
        SleepableHelper::sleep();
}

void LockableSleepableHelper::wakeup() {
    if (!_isLocked)
        SleepableHelper::wakeup();
}

void LockableSleepableHelper::shareLockWith(ISleepable* child) const {
    if (const auto lockable = as<ILockableSleepable>(child))
        lockable->setSleepStateLocked(_isLocked);
}

}  // namespace tidewheel::component
