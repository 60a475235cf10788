#pragma once

// The launch splash of the family's apps, with the work that must come before the application: the pop-up manager,
// orientation and device detection. Until the application is on the stage, it is the splash that follows activation
// and takes the back key, which quits.

#include "family/moxui/preloader/MobileSplashScreen.h"

namespace tidewheel::app::common {
class DeviceManager;
}

namespace tidewheel::moxui {

class MoxSplashScreen : public MobileSplashScreen {
public:
    MoxSplashScreen();

    void initialize() override;
    // The application sleeps and wakes with the splash.
    void sleep() override;
    void wakeup() override;

protected:
    void onInitComplete() override;
    // Waits for the wake-up while asleep.
    void dispatchComplete() override;
    virtual void onBackButton();

private:
    static Ref<component::ISleepable> sleepableNativeApplication();
    void onNativeApplicationCreated();
    static void checkAutoOrientSupport();
    void onFirstActivated();
    void onKeyDown(const KeyboardEvent& event);
    void initOrientationManager();
    void initDeviceManager();
    void onDeviceManagerReady();

    Ref<app::common::DeviceManager> _deviceManager;
    bool _isReady = false;
};

}  // namespace tidewheel::moxui
