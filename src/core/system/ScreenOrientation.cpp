/*
 * Keeps the stage upright as the device turns: the new position is recorded, mapped to a stage
 * orientation, offered to listeners as a cancelable event, and applied unless one prevents it.
 */
#include "core/system/ScreenOrientation.h"

namespace tidewheel::inline runtime {
namespace {

// The stage turns against the device, to stay upright.
Orientation uprightStageFor(Orientation device) {
    if (device == Orientation::ROTATED_LEFT)
        return Orientation::ROTATED_RIGHT;
    return device == Orientation::ROTATED_RIGHT ? Orientation::ROTATED_LEFT : device;
}

}  // namespace

void ScreenOrientation::setStageOrientation(Orientation orientation) {
    // A direct call skips the cancelable event, which only turnDevice() sends.
    if (orientation == Orientation::UNKNOWN || orientation == _stageOrientation)
        return;
    const Orientation before = std::exchange(_stageOrientation, orientation);
    dispatchEvent(OrientationEvent(OrientationEvent::ORIENTATION_CHANGE, before, orientation));
}

void ScreenOrientation::turnDevice(Orientation orientation) {
    // Recorded even if the stage then stays put. A device at ROTATED_LEFT wants the stage at
    // ROTATED_RIGHT; UNKNOWN maps to itself and moves nothing.
    _deviceOrientation = orientation;
    const Orientation wanted = uprightStageFor(orientation);
    if (!_autoOrients || wanted == Orientation::UNKNOWN || wanted == _stageOrientation)
        return;
    if (dispatchEvent(OrientationEvent(OrientationEvent::ORIENTATION_CHANGING, _stageOrientation, wanted)))
        setStageOrientation(wanted);
}

}  // namespace tidewheel::inline runtime
