#include "appbase/common/orientation/SupportedOrientationsHelper.h"

#include "stage/display/Stage.h"

namespace tidewheel::app::common {

using enum Orientation;

namespace {

bool isUpright(Orientation orientation) {
    return orientation == DEFAULT || orientation == UPSIDE_DOWN;
}

}  // namespace

SupportedOrientationsHelper::SupportedOrientationsHelper(Stage* stage, AspectRatio applicationAspectRatio)
    : _stage(stage), _applicationAspectRatio(applicationAspectRatio) {
    if (!stage)
        return;
    stage->addEventListener(Event::RESIZE, this, [this](const Event& event) { onStageResize.dispatch(event); });
    screen().addEventListener(OrientationEvent::ORIENTATION_CHANGING, this,
                              [this](const OrientationEvent& event) { onStageOrientationChanging.dispatch(event); });
    screen().addEventListener(OrientationEvent::ORIENTATION_CHANGE, this,
                              [this](const OrientationEvent& event) { onStageOrientationChanged.dispatch(event); });
}

void SupportedOrientationsHelper::dispose() {
    if (const auto stage = std::exchange(_stage, nullptr).lock())
        stage->removeEventListeners(this);
    screen().removeEventListeners(this);
    onStageResize.removeAll();
    onStageOrientationChanging.removeAll();
    onStageOrientationChanged.removeAll();
}

AspectRatio SupportedOrientationsHelper::deviceDefaultAspectRatio() const {
    if (!_deviceDefaultAspectRatio) {
        const auto stage = this->stage();
        const bool isWide = stage && stage->stageWidth() > stage->stageHeight();
        _deviceDefaultAspectRatio =
            isWide == isUpright(screen().stageOrientation()) ? AspectRatio::LANDSCAPE : AspectRatio::PORTRAIT;
    }
    return *_deviceDefaultAspectRatio;
}

AspectRatio SupportedOrientationsHelper::rotatedDeviceAspectRatio() const {
    return deviceDefaultAspectRatio() == AspectRatio::LANDSCAPE ? AspectRatio::PORTRAIT : AspectRatio::LANDSCAPE;
}

bool SupportedOrientationsHelper::isDeviceOrientationSupportedByApplication(Orientation orientation) const {
    return _applicationAspectRatio == AspectRatio::ANY || orientation == UNKNOWN ||
           getAspectRatioForDeviceOrientation(orientation) == _applicationAspectRatio;
}

std::optional<Orientation> SupportedOrientationsHelper::getInverseOrientation(Orientation orientation) {
    switch (orientation) {
    case DEFAULT:
        return UPSIDE_DOWN;
    case UPSIDE_DOWN:
        return DEFAULT;
    case ROTATED_LEFT:
        return ROTATED_RIGHT;
    case ROTATED_RIGHT:
        return ROTATED_LEFT;
    case UNKNOWN:
        break;
    }
    return std::nullopt;
}

std::optional<AspectRatio>
SupportedOrientationsHelper::getAspectRatioForDeviceOrientation(Orientation orientation) const {
    if (orientation == UNKNOWN)
        return std::nullopt;
    return isUpright(orientation) ? deviceDefaultAspectRatio() : rotatedDeviceAspectRatio();
}

std::optional<Orientation>
SupportedOrientationsHelper::getMatchingSupportedOrientationForRatio(AspectRatio ratio) const {
    const Orientation first = ratio == deviceDefaultAspectRatio() ? DEFAULT : ROTATED_RIGHT;
    const auto listed = screen().supportedOrientations().value_or(QList<Orientation>());
    for (const Orientation candidate : {first, *getInverseOrientation(first)}) {
        if (listed.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

Orientation
SupportedOrientationsHelper::getCorrespondingStageOrientationForDeviceOrientation(Orientation orientation) const {
    if (orientation == UNKNOWN)
        return screen().stageOrientation();
    return isUpright(orientation) ? orientation : *getInverseOrientation(orientation);
}

}  // namespace tidewheel::app::common
