#pragma once

// The base of an application's top-level object, and the root of its sleep tree.
//
// Made, it plays the jingle and announces itself on the bus; it builds its children behind the splash; on the stage it
// takes the back key and follows activation; complete, it calls initializeDependencies() and initializeUi().
// Deactivated, it sleeps, and with it its sleepable children, all tweens, the managed timers and the bus.

#include "appbase/component/sleep/Sleepable.h"
#include "toolkit/Application.h"

namespace tidewheel::inline runtime {
enum class StageScaleMode;
}
namespace tidewheel::app::common {
class DeviceManager;
class IExpansionManager;
}  // namespace tidewheel::app::common
namespace tidewheel::timer {
class ManagedTimeoutTimer;
}
namespace tidewheel::toolkit {
class Label;
}

namespace tidewheel::moxcommon {

class IntroSound;

class MoxApplication : public toolkit::Application, public component::LockableSleepable {
public:
    // A build that is not a release shows developer aids; one that is not for a store, the developer button.
    virtual bool isRelease() const = 0;
    virtual bool isAppStore() const = 0;
    virtual bool isUsingObb() const { return false; }
    virtual bool manageBackKey() const { return true; }
    virtual StageScaleMode stageScaleMode() const;
    virtual double fpsStandard() const { return 24; }
    virtual double fpsIdle() const { return 24; }

    // Null until the splash has detected the device.
    static Ref<app::common::DeviceManager> deviceManager();

    // One child sleepable that replaces the one before.
    Ref<component::ISleepable> mainSleepableContent() const { return _mainSleepableContent.lock(); }
    void setMainSleepableContent(component::ISleepable* content);

    void sleep() override;
    void wakeup() override;

protected:
    void onConstructed() override;
    void createChildren() override;

    // Adds what covers the application until its start-up has finished.
    virtual void createSplashScreen() = 0;
    virtual void initAppDimensions() { setSize(1024, 768); }
    virtual void playIntroSound();
    virtual void initializeApplication();
    virtual void initializeSDKImplementations();
    virtual void initializeDependencies() {}
    virtual void initializeUi() {}
    virtual void onBackKeyPressed() {}
    virtual void onToggleDebugTool() { _debugToolBtnVisible = !_debugToolBtnVisible; }
    bool debugToolBtnVisible() const { return _debugToolBtnVisible; }

    // For an application that uses expansion files: opens them, and exits when that fails.
    void initializeExpansionManager();
    virtual void onExpansionManagerReady() {}
    static Ref<app::common::IExpansionManager> expansionManager();

private:
    void disposeIntroSound();
    void createDebuggerConsoleBtn();
    void enableDebuggerConsole();
    void createDebugToolBtn();
    void createStatsComponent();
    void creatDeviceInfoLabel();
    void refreshStageQualityLabel();

    void onAddedToStage();
    void listenForSleepEvents();
    void initStageQuality();
    void onActivate();
    void onDeactivate();
    void setInputEnabled(bool enabled);
    void onKeyPressed(const KeyboardEvent& event);

    Ref<IntroSound> _introSound;
    Weak<component::ISleepable> _mainSleepableContent;
    Ref<timer::ManagedTimeoutTimer> _enableMouseTimeoutTimer;
    Ref<toolkit::Label> _debuggerConsole;
    Ref<toolkit::Label> _deviceInfoLabel;
    bool _debugToolBtnVisible = false;
};

}  // namespace tidewheel::moxcommon
