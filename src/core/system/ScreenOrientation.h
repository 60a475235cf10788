#pragma once

// How the device is held and how the stage is turned. A desktop has one orientation and cannot list any.

#include "core/core/EventDispatcher.h"
#include "core/core/World.h"

#include <QList>

#include <optional>

namespace tidewheel::inline runtime {

enum class Orientation { DEFAULT, UPSIDE_DOWN, ROTATED_LEFT, ROTATED_RIGHT, UNKNOWN };
enum class AspectRatio { PORTRAIT, LANDSCAPE, ANY };

class OrientationEvent : public EventKind<OrientationEvent> {
public:
    // The stage is about to follow the device; preventing the default keeps it as it is.
    static constexpr auto ORIENTATION_CHANGING = "orientationChanging";
    static constexpr auto ORIENTATION_CHANGE = "orientationChange";

    OrientationEvent(const QString& type, Orientation before, Orientation after)
        : EventKind(type, {.cancelable = type == ORIENTATION_CHANGING}), _before(before), _after(after) {}

    Orientation beforeOrientation() const { return _before; }
    Orientation afterOrientation() const { return _after; }

private:
    Orientation _before;
    Orientation _after;
};

class ScreenOrientation : public EventDispatcher {
public:
    static Ref<ScreenOrientation> makeDefault() { return make<ScreenOrientation>(); }

    explicit ScreenOrientation(std::optional<QList<Orientation>> supported = {}) : _supported(std::move(supported)) {}

    const std::optional<QList<Orientation>>& supportedOrientations() const { return _supported; }
    Orientation deviceOrientation() const { return _deviceOrientation; }
    Orientation stageOrientation() const { return _stageOrientation; }
    virtual void setStageOrientation(Orientation orientation);

    // While on, the stage turns with the device.
    bool autoOrients() const { return _autoOrients; }
    void setAutoOrients(bool on) { _autoOrients = on; }

    // For whatever senses the device: it is now held this way.
    void turnDevice(Orientation orientation);

private:
    std::optional<QList<Orientation>> _supported;
    Orientation _deviceOrientation = Orientation::UNKNOWN;
    Orientation _stageOrientation = Orientation::DEFAULT;
    bool _autoOrients = true;
};

}  // namespace tidewheel::inline runtime
