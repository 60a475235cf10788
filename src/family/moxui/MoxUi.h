#pragma once

// The way into the family layer: it starts the platform, makes the parents' models and managers, runs the start-up
// chain and then sends MoxStartupEvent::STARTUP_COMPLETE on the bus. Afterwards it opens screens and overlay controls.

#include "appbase/common/device/DeviceNames.h"
#include "family/moxui/parent/navigation/IToggleComponentManager.h"
#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::inline runtime {
class DisplayObject;
}

namespace tidewheel::app::common {
class DeviceManager;
}

namespace tidewheel::moxui {

class MoxUiConfig;

class MoxUi : public Object {
public:
    static constexpr int REFERENCE_WIDTH = 1024;
    static constexpr int REFERENCE_HEIGHT = 768;

    static constexpr auto PROFILE_CHOOSER = "profileChooser";
    static constexpr auto PARENT_CENTER_BTN = "parentCenterBtn";
    static constexpr auto SIDE_BAR = "sideBar";
    static constexpr auto DEBUG_TOOL = "debugTool";
    static constexpr auto MY_COLLECTION_STORE_BTN = "myCollectionStoreBtn";
    static constexpr auto MY_COLLECTION_STORE_LIST = "myCollectionStoreList";
    static inline const QStringList TOGGLE_COMPONENTS{
        PROFILE_CHOOSER, PARENT_CENTER_BTN, SIDE_BAR, DEBUG_TOOL, MY_COLLECTION_STORE_BTN, MY_COLLECTION_STORE_LIST};

    // In the local cache: the number that the guest's next start will have.
    static constexpr auto GUEST_VISITS_KEY = "app-guest-nb-visits";

    // Once a process. Start-up ends only when `mainApp` is on the stage.
    void init(DisplayObject* mainApp, bool fromMotherApp, const QString& appVersion, bool isAppStore,
              app::common::DeviceManager* deviceManager);

    // Opens the screen of that ScreenName; `data` is one of ScreenData.
    void showPopup(const QString& screenName, const Value& data = {}) const;
    // Closes the open screen and drops the kept ones.
    void disposeMoxUi();

    void toggleComponents(bool show, const QStringList& names) const;
    void disposeToggleComponents(const QStringList& names) const;
    // Hides every visible overlay control, until restoreComponents().
    void hideComponents() const;
    void restoreComponents() const;
    Ref<MoxUiToggleComponent> getToggleComponent(const QString& name) const;

    // Filled with its defaults by init().
    static MoxUiConfig& config();

    // Whether the family's hub app has opened this one.
    bool fromMotherApp() const { return _fromMotherApp; }
    const QString& appVersion() const { return _appVersion; }
    // One of DeviceFamily.
    const QString& deviceFamily() const { return _deviceFamily; }
    bool isTablet() const { return _deviceFamily == app::common::DeviceFamily::TABLET; }
    bool isPhone() const { return _deviceFamily == app::common::DeviceFamily::PHONE; }
    bool isAppStore() const { return _isAppStore; }
    bool startupCompleted() const { return _startupCompleted; }
    bool accountStartupCompleted() const { return _accountStartupCompleted; }

private:
    void onPlatformInitialized();
    void injectManagersAndModels();
    static void connectLauncher();
    void onStartupWaitOver();
    void runStartupChain();
    void onAccountStartupComplete(const MoxStartupEvent& event);
    void onStartupChainEnded();
    void inviteGuestToRegister();
    void finishStartup();

    Weak<DisplayObject> _mainApp;
    bool _fromMotherApp = false;
    QString _appVersion;
    QString _deviceFamily = app::common::DeviceFamily::TABLET;
    bool _isAppStore = false;
    bool _startupCompleted = false;
    bool _accountStartupCompleted = false;
    int _startupWaits = 0;
};

// The one facade, made on first use. With MoxCommonContext it is all that the family layer's users need.
MoxUi& moxUi();

}  // namespace tidewheel::moxui
