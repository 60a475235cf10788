#pragma once

// What the application knows of the device: system, model, screen, cameras and how fast it draws.

#include "appbase/common/device/DeviceNames.h"
#include "appbase/common/device/DeviceRatingManager.h"
#include "appbase/component/Size.h"

namespace tidewheel::inline runtime {
enum class StageQuality;
}

namespace tidewheel::app::common {

// The camera test runs on the first read.
struct CameraInfo {
    static bool hasCamera();
    static int nbCameras();
    static void rerun();
};

class DeviceInfo : public EventDispatcher {
public:
    DeviceInfo();

    // Rates the device. Ends with DEVICE_INFO_READY, inside the call for a stored rating.
    void init();
    bool isReady() const { return _rating->isBenchmarkCompleted(); }

    // From 0, the slowest, to 5.
    int deviceRating() const { return _rating->deviceRating(); }
    int benchmarkAverageTime() const { return _rating->benchmarkAverageTime(); }
    int benchmarkFirstIterationOverhead() const { return _rating->firstIterationOverhead(); }
    bool isLowEndDevice() const { return deviceRating() <= 2; }
    StageQuality quality() const;

    // In pixels. Without one set, it is guessed, and turned to landscape.
    component::Size screenSize() const;
    void setScreenSize(std::optional<component::Size> size);
    // Of the longer side. A value that is set lasts until the size changes.
    double screenInches() const;
    void setScreenInches(double inches) { _screenInches = inches; }
    static bool isHighRes();

    // One of DeviceOS.
    static QString os();
    // Holds one of DeviceModel; empty when the system names none.
    static QString model();
    static bool isModel(const QString& name);
    static bool isModelInRange(const QStringList& names) { return std::ranges::any_of(names, isModel); }

    static bool hasCamera() { return CameraInfo::hasCamera(); }
    static int nbCameras() { return CameraInfo::nbCameras(); }

private:
    void onRated();

    Ref<IDeviceRatingManager> _rating;
    mutable std::optional<component::Size> _screenSize;
    std::optional<double> _screenInches;
};

}  // namespace tidewheel::app::common
