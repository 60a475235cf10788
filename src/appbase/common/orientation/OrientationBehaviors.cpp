#include "appbase/common/orientation/OrientationBehaviors.h"

namespace tidewheel::app::common {

void NormalOrientationBehavior::internalDetection() {
    if (listsFourOrientations() == true)
        behaviorDetected();
}

void NormalOrientationBehavior::behaviorDetected() {
    BaseOrientationBehavior::behaviorDetected();
    wasDetectedDuringApplicationLifespan = true;
}

void NormalOrientationBehavior::internalRefreshOrientation() {
    const auto target = getCorrectStageOrientation();
    if (target && target != Orientation::UNKNOWN && validateFinalOrientation(*target))
        screen().setStageOrientation(*target);
}

std::optional<Orientation> NormalOrientationBehavior::getCorrectStageOrientation() const {
    if (!isHeldInSupportedWay())
        return std::nullopt;
    return supportedOrientationHelper()->getCorrespondingStageOrientationForDeviceOrientation(
        screen().deviceOrientation());
}

bool NormalOrientationBehavior::isHeldInSupportedWay() const {
    return supportedOrientationHelper()->isDeviceOrientationSupportedByApplication(screen().deviceOrientation());
}

void InvertedOrientationBehavior::otherBehaviorDetected(const BaseOrientationBehavior& other) {
    if (!isDetecting() || other.id() != NormalOrientationBehavior::ID)
        return;
    _normalDetected = true;
    internalDetection();
}

void InvertedOrientationBehavior::dispose() {
    NormalOrientationBehavior::dispose();
    destroyDetectionTimeout();
}

void InvertedOrientationBehavior::addDetectionListeners() {
    supportedOrientationHelper()->onStageOrientationChanging.add(this,
                                                                 &InvertedOrientationBehavior::onOrientationChanging);
}

void InvertedOrientationBehavior::removeDetectionListeners() {
    supportedOrientationHelper()->onStageOrientationChanging.removeAll(this);
    destroyDetectionTimeout();
}

void InvertedOrientationBehavior::internalDetection() {
    if (_normalDetected || NormalOrientationBehavior::wasDetectedDuringApplicationLifespan)
        attempDectection({});
}

void InvertedOrientationBehavior::behaviorDetected() {
    NormalOrientationBehavior::behaviorDetected();
    supportedOrientationHelper()->setDeviceOrientationInverted(true);
    wasDetectedDuringApplicationLifespan = true;
}

void InvertedOrientationBehavior::internalApplyCorrections() {
    NormalOrientationBehavior::internalApplyCorrections();
    autoRefreshOrientation();
}

void InvertedOrientationBehavior::internalActivateAutoRefresh() {
    _refreshTimer = make<timer::ManagedTimer>(REFRESH_RATE_MS);
    _refreshTimer->addEventListener(TimerEvent::TIMER, this, &InvertedOrientationBehavior::onRefreshTimer);
    _refreshTimer->start();
}

void InvertedOrientationBehavior::internalDeactivateAutoRefresh() {
    std::exchange(_refreshTimer, nullptr)->stop();
}

std::optional<Orientation> InvertedOrientationBehavior::getCorrectStageOrientation() const {
    if (isDetected() && isHeldInSupportedWay())
        return screen().deviceOrientation();
    return NormalOrientationBehavior::getCorrectStageOrientation();
}

// What such a device says of its stage cannot be trusted either, so the stage is set whatever it seems to show.
bool InvertedOrientationBehavior::validateFinalOrientation(Orientation target) const {
    return isDetected() || NormalOrientationBehavior::validateFinalOrientation(target);
}

void InvertedOrientationBehavior::onOrientationChanging() {
    if (!isDetected())
        attempDectection({.followsATurn = true});
}

void InvertedOrientationBehavior::attempDectection(Attempt attempt) {
    destroyDetectionTimeout();
    _detectionTimeout = timer::setManagedTimeout(weakly(this, [this, attempt] { check(attempt); }), REFRESH_RATE_MS);
}

void InvertedOrientationBehavior::check(Attempt attempt) {
    if (!isHeldInSupportedWay())
        return;
    if (attempt.number > MAX_ATTEMPTS) {
        behaviorDetected();
        return;
    }
    internalRefreshOrientation();
    if (getCorrectStageOrientation() != screen().stageOrientation())
        attempDectection({.number = attempt.number + 1});
    else if (attempt.followsATurn)
        stopDetection();
}

void InvertedOrientationBehavior::destroyDetectionTimeout() {
    if (const auto timeout = std::exchange(_detectionTimeout, nullptr))
        timeout->clearTimeout();
}

void InvertedOrientationBehavior::onRefreshTimer() {
    if (std::exchange(_lastSeen, screen().deviceOrientation()) != screen().deviceOrientation())
        autoRefreshOrientation();
}

void WrongReportedSupportedOrientationBehavior::internalDetection() {
    if (listsFourOrientations() == false)
        behaviorDetected();
}

void WrongReportedSupportedOrientationBehavior::internalRefreshOrientation() {
    const AspectRatio ratio = supportedOrientationHelper()->applicationAspectRatio();
    if (ratio == AspectRatio::ANY)
        return;
    if (const auto match = supportedOrientationHelper()->getMatchingSupportedOrientationForRatio(ratio))
        screen().setStageOrientation(*match);
}

}  // namespace tidewheel::app::common
