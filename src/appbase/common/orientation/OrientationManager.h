#pragma once

// Runs a set of orientation behaviours, and activates each one that recognises the device.

#include "appbase/common/orientation/BaseOrientationBehavior.h"

namespace tidewheel::app::common {

class OrientationManager : public component::IDisposable {
public:
    using Behaviors = std::vector<Ref<IOrientationBehavior>>;

    // Disposes the behaviours held so far and starts these, highest priority first. It ends inside the call: with
    // onInitError when the helper or the behaviours are missing, else with onInitComplete.
    void init(Ref<SupportedOrientationsHelper> helper, Behaviors behaviors);
    Signal<> onInitComplete;
    Signal<> onInitError;

    // Another value starts the behaviours again.
    const Ref<SupportedOrientationsHelper>& supportedOrientationHelper() const { return _helper; }
    void setSupportedOrientationHelper(Ref<SupportedOrientationsHelper> helper);
    const Behaviors& managedBehaviors() const { return _behaviors; }
    void setManagedBehaviors(Behaviors behaviors);

    // The one detected last; null on a desktop.
    const Ref<IOrientationBehavior>& activeBehavior() const { return _activeBehavior; }
    void refreshOrientation();
    void dispose() override;

private:
    void reset();
    void start();
    void onDetected(const Ref<IOrientationBehavior>& behavior);

    Ref<SupportedOrientationsHelper> _helper;
    Behaviors _behaviors;
    Ref<IOrientationBehavior> _activeBehavior;
};

using IOrientationManager = OrientationManager;

}  // namespace tidewheel::app::common
