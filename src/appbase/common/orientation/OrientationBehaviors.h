#pragma once

// The three kinds of device that the application tells apart.

#include "appbase/common/orientation/BaseOrientationBehavior.h"
#include "appbase/timer/ManagedTimer.h"

namespace tidewheel::app::common {

// The device lists its four orientations, so the runtime may turn the stage by itself.
class NormalOrientationBehavior : public BaseOrientationBehavior {
public:
    static constexpr auto ID = "NormalOrientationBehavior";
    // An inverted device sets it too.
    static inline bool wasDetectedDuringApplicationLifespan = false;

    using BaseOrientationBehavior::BaseOrientationBehavior;

    QString id() const override { return ID; }

protected:
    void internalDetection() override;
    void behaviorDetected() override;
    void internalApplyCorrections() override { forceAutoOrients(true); }
    void internalRefreshOrientation() override;

    // None while the device is held in a way that the application does not support.
    virtual std::optional<Orientation> getCorrectStageOrientation() const;
    virtual bool validateFinalOrientation(Orientation target) const { return target != screen().stageOrientation(); }
    bool isHeldInSupportedWay() const;
};

// The device reports its orientation reversed, which shows when the stage does not take the orientation that it
// should. From then on the stage is set by hand, by polling the device.
class InvertedOrientationBehavior : public NormalOrientationBehavior {
public:
    static constexpr auto ID = "InvertedOrientationBehavior";
    static constexpr int REFRESH_RATE_MS = 400;
    static constexpr int MAX_ATTEMPTS = 1;
    static inline bool wasDetectedDuringApplicationLifespan = false;

    using NormalOrientationBehavior::NormalOrientationBehavior;

    QString id() const override { return ID; }
    void otherBehaviorDetected(const BaseOrientationBehavior& other) override;
    void dispose() override;

protected:
    void addDetectionListeners() override;
    void removeDetectionListeners() override;
    void internalDetection() override;
    void behaviorDetected() override;
    void internalApplyCorrections() override;
    void internalActivateAutoRefresh() override;
    void internalDeactivateAutoRefresh() override;
    std::optional<Orientation> getCorrectStageOrientation() const override;
    bool validateFinalOrientation(Orientation target) const override;

private:
    struct Attempt {
        int number = 1;
        bool followsATurn = false;
    };

    void onOrientationChanging();
    void attempDectection(Attempt attempt);
    void check(Attempt attempt);
    void destroyDetectionTimeout();
    void onRefreshTimer();

    Ref<timer::ManagedTimeoutTimer> _detectionTimeout;
    Ref<timer::ManagedTimer> _refreshTimer;
    std::optional<Orientation> _lastSeen;
    bool _normalDetected = false;
};

// The device lists fewer orientations than it has, so the stage is turned once and then left alone.
class WrongReportedSupportedOrientationBehavior : public BaseOrientationBehavior {
public:
    using BaseOrientationBehavior::BaseOrientationBehavior;

protected:
    void internalDetection() override;
    void internalApplyCorrections() override { forceAutoOrients(false); }
    void internalRefreshOrientation() override;
};

}  // namespace tidewheel::app::common
