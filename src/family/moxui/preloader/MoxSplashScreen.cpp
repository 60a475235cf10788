/*
 * Puts orientation, device detection and style sheets between the end of the preloader's work and
 * the completion of the splash. The override of onInitComplete() starts the detection, and
 * onDeviceManagerReady() hands control back to the base class, which applies the minimum display
 * time. Completion that falls into a sleep is remembered in a flag and carried out by wakeup().
 * From the first activation on, the stage's activation events drive sleep and wake-up, for the
 * splash and the application alike.
 */
#include "family/moxui/preloader/MoxSplashScreen.h"

#include "appbase/common/device/DeviceManager.h"
#include "appbase/common/orientation/OrientationBehaviors.h"
#include "appbase/common/orientation/OrientationManager.h"
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "appbase/moxcommon/utils/KeyboardUtils.h"
#include "core/system/Device.h"
#include "core/system/NativeApplication.h"
#include "family/moxui/parent/popup/MoxPopUpManagerImpl.h"
#include "family/moxui/skin/Theme.h"
#include "stage/display/Stage.h"

namespace tidewheel::moxui {

using namespace app::common;
using namespace moxcommon;

MoxSplashScreen::MoxSplashScreen() {
    MoxCommonContext::dispatcher()->addEventListener(MoxApplicationEvent::APPLICATION_CREATED, this,
                                                     &MoxSplashScreen::onNativeApplicationCreated);
}

void MoxSplashScreen::initialize() {
    MoxPopUpManagerImpl::install();
    stage()->addEventListener(KeyboardEvent::KEY_DOWN, this, &MoxSplashScreen::onKeyDown);
    checkAutoOrientSupport();
    // The first activation only begins the tracking, so a deactivation before it does not put the
    // splash to sleep.
    stage()->addEventListener(Event::ACTIVATE, this, &MoxSplashScreen::onFirstActivated, {.once = true});
    MobileSplashScreen::initialize();
}

void MoxSplashScreen::sleep() {
    // Repeated calls stop here, so the application is not told to sleep twice for one sleep.
    if (isSleeping())
        return;
    if (const auto application = sleepableNativeApplication())
        application->sleep();
    MobileSplashScreen::sleep();
}

void MoxSplashScreen::wakeup() {
    if (!isSleeping())
        return;
    // The base class must wake first: dispatchComplete() below tests isSleeping() and would only
    // set its flag again.
    MobileSplashScreen::wakeup();
    if (const auto application = sleepableNativeApplication())
        application->wakeup();
    if (_isReady)
        dispatchComplete();
}

// The base class registers its own onInitComplete() with the preloader, but the call is virtual
// and arrives here. The base version runs later, from onDeviceManagerReady().
void MoxSplashScreen::onInitComplete() {
    initOrientationManager();
    initDeviceManager();
}

void MoxSplashScreen::dispatchComplete() {
    // Set before the test, so that a call during sleep leaves its mark for wakeup(), which calls
    // again once awake.
    _isReady = true;
    if (!isSleeping())
        MobileSplashScreen::dispatchComplete();
}

void MoxSplashScreen::onBackButton() {
    NativeApplication::instance().exit();
}

// Null when there is no top-level application that can sleep; callers test for it.
Ref<component::ISleepable> MoxSplashScreen::sleepableNativeApplication() {
    return as<component::ISleepable>(toolkit::Application::topLevel());
}

void MoxSplashScreen::onNativeApplicationCreated() {
    // An application created while the splash sleeps has missed sleep(), so it is made up for
    // here; the next wakeup() then wakes both.
    if (const auto application = sleepableNativeApplication(); application && isSleeping())
        application->sleep();
}

void MoxSplashScreen::checkAutoOrientSupport() {
    using enum Orientation;
    ScreenOrientation& screen = World::get<ScreenOrientation>();
    // Automatic turning is switched on only when exactly four orientations are reported. An
    // unknown or shorter list leaves the screen as it is.
    if (!screen.supportedOrientations() || screen.supportedOrientations()->size() != 4)
        return;
    screen.setAutoOrients(true);

    // A portrait device that starts with its stage turned the same way as itself shows the application upside down.
    const Orientation orientation = screen.stageOrientation();
    if ((orientation == ROTATED_LEFT || orientation == ROTATED_RIGHT) && orientation == screen.deviceOrientation())
        screen.setStageOrientation(*SupportedOrientationsHelper::getInverseOrientation(orientation));
}

void MoxSplashScreen::onFirstActivated() {
    // Both are registered with this object as owner, so the base class's dispatchComplete()
    // removes them with the key listener, and the splash stops following activation.
    stage()->addEventListener(Event::ACTIVATE, this, [this] { wakeup(); });
    stage()->addEventListener(Event::DEACTIVATE, this, [this] { sleep(); });
}

void MoxSplashScreen::onKeyDown(const KeyboardEvent& event) {
    if (KeyboardUtils::takeBackKey(event))
        onBackButton();
}

void MoxSplashScreen::initOrientationManager() {
    const auto helper = make<SupportedOrientationsHelper>(stage());
    const auto manager = make<OrientationManager>();
    manager->init(helper, {make<WrongReportedSupportedOrientationBehavior>(2), make<InvertedOrientationBehavior>(1),
                           make<NormalOrientationBehavior>(0)});
    // Both are published only after init(), so whoever finds them in the context gets a manager
    // that has its helper and behaviours.
    MoxCommonContext::inject(ContextObjects::SUPPORTED_ORIENTATIONS_HELPER, helper);
    MoxCommonContext::inject(ContextObjects::ORIENTATION_MANAGER, manager);
}

void MoxSplashScreen::initDeviceManager() {
    const QSizeF screen = Device::facts().screenSize;
    _deviceManager = make<DeviceManager>();
    // Connected before initialize(), so the signal is caught even if it comes during that call.
    // The field keeps the manager alive until then.
    _deviceManager->onInitialized.addOnce(this, &MoxSplashScreen::onDeviceManagerReady);
    _deviceManager->initialize("./device-config.xml", component::Size{screen.width(), screen.height()});
}

void MoxSplashScreen::onDeviceManagerReady() {
    MoxCommonContext::inject(ContextObjects::DEVICE_MANAGER, _deviceManager);
    // The style sheets depend on the kind of device, and must be loaded before the next call,
    // which may complete the splash at once.
    loadStyleSheets(_deviceManager->isPhone());
    MobileSplashScreen::onInitComplete();
}

}  // namespace tidewheel::moxui
