#pragma once

// A behaviour recognises one way in which devices report their orientation. Once it has ("detected"), the manager has
// it correct the stage's handling of orientation and, where it must, keep the stage in step with the device.

#include "appbase/common/orientation/SupportedOrientationsHelper.h"

namespace tidewheel::app::common {

struct OrientationBehaviorDetectionPolicy {
    static constexpr auto SYNCHRONUS = "deviceOrientationBehaviorDetectionPolicySynchronus";
    static constexpr auto ASYNCHRONUS = "deviceOrientationBehaviorDetectionPolicyASynchronus";
};

class BaseOrientationBehavior : public component::IDisposable {
public:
    static constexpr auto ID = "BaseOrientationBehavior";

    explicit BaseOrientationBehavior(int priority = 0) : _priority(priority) {}

    virtual QString id() const { return ID; }
    virtual QString detectionPolicy() const { return OrientationBehaviorDetectionPolicy::SYNCHRONUS; }
    const Ref<SupportedOrientationsHelper>& supportedOrientationHelper() const { return _helper; }
    int priority() const { return _priority; }
    void setPriority(int priority) { _priority = priority; }
    bool hasPriorityOn(const BaseOrientationBehavior& other) const { return _priority > other._priority; }

    // It may detect inside the call.
    void startDetection(Ref<SupportedOrientationsHelper> helper);
    void stopDetection();
    bool isDetected() const { return _isDetected; }
    virtual void otherBehaviorDetected(const BaseOrientationBehavior&) {}
    Signal<Ref<BaseOrientationBehavior>> onDetected;

    // Only a detected behaviour corrects or refreshes anything.
    void applyCorrections();
    void removeCorrections();
    bool areCorrectionsApplied() const { return _areCorrectionsApplied; }
    void refreshOrientation();

    void activateAutoRefresh();
    void deactivateAutoRefresh();
    bool isAutoRefreshActive() const { return _isAutoRefreshActive; }
    Signal<Ref<BaseOrientationBehavior>> onAutoRefresh;

    // Undoes everything but the fact of having been detected.
    void reset();
    void dispose() override;

protected:
    static ScreenOrientation& screen() { return SupportedOrientationsHelper::screen(); }
    // None, with a log line, where the device cannot list its orientations.
    static std::optional<bool> listsFourOrientations();

    bool isDetecting() const { return _isDetecting; }
    virtual void behaviorDetected();
    void autoRefreshOrientation();
    // A correction, which removeCorrections() undoes. A change refreshes the orientation.
    void forceAutoOrients(bool on);

    virtual void internalDetection() {}
    virtual void addDetectionListeners() {}
    virtual void removeDetectionListeners() {}
    virtual void internalApplyCorrections() {}
    virtual void internalRemoveCorrections();
    virtual void internalActivateAutoRefresh() {}
    virtual void internalDeactivateAutoRefresh() {}
    virtual void internalRefreshOrientation() {}

private:
    Ref<SupportedOrientationsHelper> _helper;
    int _priority;
    std::optional<bool> _formerAutoOrients;
    bool _isDetecting = false;
    bool _isDetected = false;
    bool _isAutoRefreshActive = false;
    bool _areCorrectionsApplied = false;
};

using IOrientationBehavior = BaseOrientationBehavior;

}  // namespace tidewheel::app::common
