#pragma once

// Knows which way round the application and the device are, and so which orientations of the device suit the
// application and how the stage must be turned for each. It passes the stage's changes on as signals.

#include "appbase/component/IDisposable.h"
#include "core/core/Signal.h"
#include "core/system/ScreenOrientation.h"

namespace tidewheel::inline runtime {
class Stage;
}

namespace tidewheel::app::common {

class SupportedOrientationsHelper : public component::IDisposable {
public:
    explicit SupportedOrientationsHelper(Stage* stage, AspectRatio applicationAspectRatio = AspectRatio::LANDSCAPE);

    void dispose() override;

    Ref<Stage> stage() const { return _stage.lock(); }
    // How the device is held and the stage turned.
    static ScreenOrientation& screen() { return World::get<ScreenOrientation>(); }

    AspectRatio applicationAspectRatio() const { return _applicationAspectRatio; }
    void setApplicationAspectRatio(AspectRatio ratio) { _applicationAspectRatio = ratio; }
    // Of the device held upright. It is worked out from the stage when first needed, and then kept.
    AspectRatio deviceDefaultAspectRatio() const;
    AspectRatio rotatedDeviceAspectRatio() const;
    // Whether the device was found to report its orientation reversed. No answer below depends on it.
    bool isDeviceOrientationInverted() const { return _isInverted; }
    void setDeviceOrientationInverted(bool inverted) { _isInverted = inverted; }

    bool isDeviceOrientationSupportedByApplication(Orientation orientation) const;
    static std::optional<Orientation> getInverseOrientation(Orientation orientation);
    std::optional<AspectRatio> getAspectRatioForDeviceOrientation(Orientation orientation) const;
    // The first orientation of that ratio that the device lists.
    std::optional<Orientation> getMatchingSupportedOrientationForRatio(AspectRatio ratio) const;
    // The stage turns against the device.
    Orientation getCorrespondingStageOrientationForDeviceOrientation(Orientation orientation) const;

    Signal<Event> onStageResize;
    Signal<OrientationEvent> onStageOrientationChanging;
    Signal<OrientationEvent> onStageOrientationChanged;

private:
    Weak<Stage> _stage;
    AspectRatio _applicationAspectRatio;
    mutable std::optional<AspectRatio> _deviceDefaultAspectRatio;
    bool _isInverted = false;
};

using ISupportedStageOrientationHelper = SupportedOrientationsHelper;

}  // namespace tidewheel::app::common
