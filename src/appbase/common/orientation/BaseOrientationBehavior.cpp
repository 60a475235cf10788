#include "appbase/common/orientation/BaseOrientationBehavior.h"

#include "core/core/Log.h"

namespace tidewheel::app::common {

namespace {

constexpr Logger logger("BaseOrientationBehavior");

}  // namespace

void BaseOrientationBehavior::startDetection(Ref<SupportedOrientationsHelper> helper) {
    if (_isDetecting)
        return;
    reset();
    _helper = std::move(helper);
    addDetectionListeners();
    _isDetecting = true;
    internalDetection();
}

void BaseOrientationBehavior::stopDetection() {
    if (std::exchange(_isDetecting, false))
        removeDetectionListeners();
}

void BaseOrientationBehavior::applyCorrections() {
    if (_isDetected && !std::exchange(_areCorrectionsApplied, true))
        internalApplyCorrections();
}

void BaseOrientationBehavior::removeCorrections() {
    if (std::exchange(_areCorrectionsApplied, false))
        internalRemoveCorrections();
}

void BaseOrientationBehavior::refreshOrientation() {
    if (_isDetected && _helper)
        internalRefreshOrientation();
}

void BaseOrientationBehavior::activateAutoRefresh() {
    if (!std::exchange(_isAutoRefreshActive, true))
        internalActivateAutoRefresh();
}

void BaseOrientationBehavior::deactivateAutoRefresh() {
    if (std::exchange(_isAutoRefreshActive, false))
        internalDeactivateAutoRefresh();
}

void BaseOrientationBehavior::reset() {
    stopDetection();
    deactivateAutoRefresh();
    removeCorrections();
}

void BaseOrientationBehavior::dispose() {
    reset();
    _helper = nullptr;
    onDetected.removeAll();
    onAutoRefresh.removeAll();
}

std::optional<bool> BaseOrientationBehavior::listsFourOrientations() {
    if (const auto& listed = screen().supportedOrientations())
        return listed->size() == 4;
    logger.debug("The auto-orient check failed: this device lists no orientations");
    return std::nullopt;
}

void BaseOrientationBehavior::behaviorDetected() {
    stopDetection();
    _isDetected = true;
    onDetected.dispatch(this);
}

void BaseOrientationBehavior::autoRefreshOrientation() {
    refreshOrientation();
    onAutoRefresh.dispatch(this);
}

void BaseOrientationBehavior::forceAutoOrients(bool on) {
    _formerAutoOrients = screen().autoOrients();
    if (_formerAutoOrients == on)
        return;
    screen().setAutoOrients(on);
    autoRefreshOrientation();
}

void BaseOrientationBehavior::internalRemoveCorrections() {
    if (const auto former = std::exchange(_formerAutoOrients, std::nullopt))
        screen().setAutoOrients(*former);
}

}  // namespace tidewheel::app::common
