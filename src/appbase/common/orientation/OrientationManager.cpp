#include "appbase/common/orientation/OrientationManager.h"

namespace tidewheel::app::common {

void OrientationManager::init(Ref<SupportedOrientationsHelper> helper, Behaviors behaviors) {
    reset();
    _helper = std::move(helper);
    _behaviors = std::move(behaviors);
    start();
}

void OrientationManager::setSupportedOrientationHelper(Ref<SupportedOrientationsHelper> helper) {
    if (std::exchange(_helper, helper) != helper)
        start();
}

void OrientationManager::setManagedBehaviors(Behaviors behaviors) {
    if (std::exchange(_behaviors, behaviors) != behaviors)
        start();
}

void OrientationManager::refreshOrientation() {
    if (_activeBehavior)
        _activeBehavior->refreshOrientation();
}

void OrientationManager::dispose() {
    reset();
    onInitComplete.removeAll();
}

void OrientationManager::reset() {
    _helper = nullptr;
    _activeBehavior = nullptr;
    for (const auto& behavior : std::exchange(_behaviors, {}))
        behavior->dispose();
}

void OrientationManager::start() {
    if (!_helper || _behaviors.empty()) {
        onInitError.dispatch();
        return;
    }
    std::ranges::sort(_behaviors, [](const auto& one, const auto& other) { return one->hasPriorityOn(*other); });
    for (const auto& behavior : Behaviors(_behaviors)) {
        behavior->onDetected.addOnce(this, &OrientationManager::onDetected);
        behavior->startDetection(_helper);
    }
    onInitComplete.dispatch();
}

void OrientationManager::onDetected(const Ref<IOrientationBehavior>& behavior) {
    if (_activeBehavior && behavior->hasPriorityOn(*_activeBehavior)) {
        _activeBehavior->deactivateAutoRefresh();
        _activeBehavior->removeCorrections();
    }
    _activeBehavior = behavior;
    behavior->activateAutoRefresh();
    behavior->applyCorrections();
    for (const auto& other : Behaviors(_behaviors))
        other->otherBehaviorDetected(*behavior);
}

}  // namespace tidewheel::app::common
