/*
 * Brings an application up in stages, then lets activation and bus events drive its sleep state.
 * Construction registers the one-time listeners, starts the jingle and announces the application;
 * completion connects the bus, the device manager and the stage quality before the subclass hooks
 * run. Activation and deactivation change the frame rate, the input and the sleep state together,
 * and sleep() and wakeup() pass the change on to tweens, managed timers and the bus. The device
 * manager and the expansion manager are looked up in the shared context at each use, so they must
 * have been put there before the steps that need them.
 */
#include "appbase/moxcommon/application/MoxApplication.h"

#include "appbase/common/device/DeviceManager.h"
#include "appbase/common/expansion/IExpansionManager.h"
#include "appbase/moxcommon/application/DeveloperAids.h"
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "appbase/moxcommon/splashscreen/IntroSound.h"
#include "appbase/moxcommon/utils/KeyboardUtils.h"
#include "appbase/timer/ManagedTimer.h"
#include "core/core/FrameTicker.h"
#include "core/core/Text.h"
#include "core/system/NativeApplication.h"
#include "sdk/context/config/SDKPlatformContextConfigFactory.h"
#include "stage/display/Stage.h"
#include "stage/tween/Tween.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxcommon {

using namespace app::common;
namespace ui = toolkit::ui;

namespace {

constexpr Logger logger("MoxApplication");
constexpr ListenOptions ONCE{.once = true};
// After the pop-ups and the splash.
constexpr ListenOptions BACK_KEY_LAST{.priority = -500};

}  // namespace

StageScaleMode MoxApplication::stageScaleMode() const {
    return StageScaleMode::ExactFit;
}

Ref<DeviceManager> MoxApplication::deviceManager() {
    return MoxCommonContext::retreive<DeviceManager>(ContextObjects::DEVICE_MANAGER);
}

void MoxApplication::setMainSleepableContent(component::ISleepable* content) {
    // Setting the same content again changes nothing. Otherwise the old content has to leave the
    // sleep tree before the weak reference, the only link to it here, is overwritten.
    if (_mainSleepableContent.refersTo(content))
        return;
    removeSleepable(_mainSleepableContent.lock());
    _mainSleepableContent = content;
    addSleepable(content);
}

void MoxApplication::sleep() {
    // The SLEEP event sent at the end also reaches this object's own bus listener, which calls
    // sleep() again. The isSleeping() test ends that round, so the state must change before the
    // event goes out. With the state locked, nothing is paused and nothing is sent.
    if (isSleepStateLocked() || isSleeping())
        return;
    LockableSleepable::sleep();
    Tween::pauseAll();
    timer::ManagedTimer::pauseAll();
    MoxCommonContext::dispatch(MoxCommonContextEvent(MoxCommonContextEvent::SLEEP));
}

void MoxApplication::wakeup() {
    // The same guard as in sleep(), the other way round: the WAKE_UP event sent below comes back
    // here and finds the application awake.
    if (isSleepStateLocked() || !isSleeping())
        return;
    LockableSleepable::wakeup();
    Tween::resumeAll();
    timer::ManagedTimer::resumeAll();
    MoxCommonContext::dispatch(MoxCommonContextEvent(MoxCommonContextEvent::WAKE_UP));
}

void MoxApplication::onConstructed() {
    Application::onConstructed();
    addEventListener(
        APPLICATION_COMPLETE, this, [this] { initializeApplication(); }, ONCE);
    // Once only: leaving the stage and coming back must not register the stage listeners a second
    // time.
    addEventListener(Event::ADDED_TO_STAGE, this, &MoxApplication::onAddedToStage, ONCE);
    NativeApplication::instance().addEventListener(Event::EXITING, this, [] { ExpansionTempFolder::remove(); });

    initAppDimensions();
    playIntroSound();
    // Both flags go into the context before APPLICATION_CREATED is sent, so that its listeners can
    // already look them up.
    MoxCommonContext::injectValue(ContextObjects::IS_RELEASE, isRelease());
    MoxCommonContext::injectValue(ContextObjects::IS_APP_STORE, isAppStore());
    MoxCommonContext::dispatch(MoxApplicationEvent(MoxApplicationEvent::APPLICATION_CREATED));
}

void MoxApplication::createChildren() {
    Application::createChildren();
    if (!isRelease()) {
        Log::setConsoleLevel(LogLevel::Debug);
        createDebuggerConsoleBtn();
    }
    if (!isAppStore())
        createDebugToolBtn();
    // The order of adding decides what covers what: the two buttons are added before the splash
    // and lie behind it, while the statistics and the device label come after it and stay readable
    // during start-up.
    createSplashScreen();
    if (!isRelease()) {
        createStatsComponent();
        creatDeviceInfoLabel();
    }
}

void MoxApplication::playIntroSound() {
    // The callback lets the sound have itself taken out of the sleep tree and disposed of.
    _introSound = make<IntroSound>(weakly(this, &MoxApplication::disposeIntroSound));
    // Waking is what starts it: now, or when a sleeping application next wakes.
    addSleepable(_introSound);
}

// Needs the stage and the device manager, as the steps below use both directly. The bus listeners
// come first, so that a sleep or lock request sent during the later steps is already heard.
void MoxApplication::initializeApplication() {
    listenForSleepEvents();
    uncaughtErrors().add(this, [](const QString& message) { logger.error("UncaughtError {0}", message); });
    initStageQuality();
    initializeSDKImplementations();
    deviceManager()->setTopLevelApplication(this);
    initializeDependencies();
    initializeUi();
}

void MoxApplication::initializeSDKImplementations() {
    using platform::sdk::SDKPlatformContextConfigFactory;
    SDKPlatformContextConfigFactory::DEFAULT_XML_PATH = "/locale/";
    SDKPlatformContextConfigFactory::DEFAULT_XML_FILENAME = "context-config.xml";
}

void MoxApplication::initializeExpansionManager() {
    const auto manager = expansionManager();
    // Without expansion files the ready hook runs at once, inside this call, so a subclass can put
    // its next step in onExpansionManagerReady() for both cases.
    if (!isUsingObb() || !manager) {
        onExpansionManagerReady();
        return;
    }
    // The steps form a chain: init() leads to INIT_COMPLETE, that to loadZipFile(), and
    // ZIP_FILE_READY to the hook. The listeners are added before init(), so that an event sent
    // from inside it is not missed.
    manager->addEventListener(ExpansionManagerEvent::INIT_COMPLETE, this, [] { expansionManager()->loadZipFile(); });
    manager->addEventListener(ExpansionManagerEvent::ZIP_FILE_READY, this, &MoxApplication::onExpansionManagerReady);
    for (const auto* failure : {ExpansionManagerEvent::INIT_ERROR, ExpansionManagerEvent::FATAL_ERROR})
        manager->addEventListener(failure, this, [] { NativeApplication::instance().exit(); });

    manager->setShowDebug(!isRelease());
    // A manager is put on the stage only if it is a display object too and debugging is on.
    if (const auto debugText = as<DisplayObject>(manager); debugText && manager->showDebug() && stage())
        stage()->addChild(debugText);
    manager->setAppVersion(NativeApplication::instance().version());
    manager->setAppPackage(NativeApplication::instance().applicationId());
    manager->init();
}

Ref<IExpansionManager> MoxApplication::expansionManager() {
    return MoxCommonContext::retreive<IExpansionManager>(ContextObjects::EXPANSION_MANAGER);
}

void MoxApplication::disposeIntroSound() {
    // The field is emptied first and the sound leaves the sleep tree before it is disposed of, so
    // no later sleep or wake-up reaches a disposed sound.
    const auto sound = std::exchange(_introSound, nullptr);
    removeSleepable(sound);
    sound->dispose();
}

void MoxApplication::createDebuggerConsoleBtn() {
    addElement(ui::button("Log")
                   .name("debuggerConsoleBtn")
                   .left(0)
                   .bottom(0)
                   .onClick(this, &MoxApplication::enableDebuggerConsole));
}

void MoxApplication::enableDebuggerConsole() {
    // as() fills the field, so further clicks add no second console. The console listens from its
    // creation on and shows only lines logged after that. The 64 pixels below it leave the button
    // free.
    if (!_debuggerConsole)
        addElement(ui::create<DebuggerConsole>().as(_debuggerConsole).left(0).right(0).bottom(64));
}

void MoxApplication::createDebugToolBtn() {
    // A faint strip at the edge, where it covers none of the game's controls.
    const auto button = ui::button().name("debugToolBtn").width(18).height(120).left(1).bottom(100);
    button->setAlpha(0.2);
    addElement(button.onClick(this, &MoxApplication::onToggleDebugTool));
}

void MoxApplication::createStatsComponent() {
    addElement(ui::create<StatsMonitor>().centerX().top(0));
}

void MoxApplication::creatDeviceInfoLabel() {
    addElement(ui::create<DeveloperLabel>("deviceInfo")
                   .as(_deviceInfoLabel)
                   .centerX()
                   .top(20)
                   .onClick(this, &MoxApplication::refreshStageQualityLabel));
}

void MoxApplication::refreshStageQualityLabel() {
    // A release build has no device label, yet initStageQuality() calls this in every build.
    if (!stage() || !_deviceInfoLabel)
        return;
    const auto info = deviceManager()->deviceInfo();
    // The quality serves as an index: 2 gives "high". A value outside the list gives an empty
    // text.
    const QString quality = QStringList{"low", "medium", "high", "best"}.value(int(stage()->quality()));
    _deviceInfoLabel->setText(substitute("Quality : {0}\nBenchmark : {1}ms, {2}/5",
                                         {quality, info->benchmarkAverageTime(), info->deviceRating()}));
}

void MoxApplication::onAddedToStage() {
    stage()->setScaleMode(stageScaleMode());
    stage()->addEventListener(KeyboardEvent::KEY_DOWN, this, &MoxApplication::onKeyPressed, BACK_KEY_LAST);
    stage()->addEventListener(Event::ACTIVATE, this, &MoxApplication::onActivate);
    stage()->addEventListener(Event::DEACTIVATE, this, &MoxApplication::onDeactivate);
    // The application may have been put to sleep before it reached the stage, so the rate follows
    // its present state.
    FrameTicker::instance().setFrameRate(isSleeping() ? fpsIdle() : fpsStandard());
}

void MoxApplication::listenForSleepEvents() {
    const auto bus = MoxCommonContext::dispatcher();
    bus->addEventListener(MoxCommonContextEvent::SLEEP, this, [this] { sleep(); });
    bus->addEventListener(MoxCommonContextEvent::WAKE_UP, this, [this] { wakeup(); });
    bus->addEventListener(MoxCommonContextEvent::LOCK_SLEEP_STATE, this, [this] { setSleepStateLocked(true); });
    bus->addEventListener(MoxCommonContextEvent::UNLOCK_SLEEP_STATE, this, [this] { setSleepStateLocked(false); });
}

void MoxApplication::initStageQuality() {
    // The quality is set before the label is refreshed, since the label reads it back from the
    // stage.
    stage()->setQuality(deviceManager()->deviceInfo()->quality());
    refreshStageQualityLabel();
}

void MoxApplication::onActivate() {
    // This comes first because it resumes the managed timers, and the timeout set below is one of
    // them.
    wakeup();
    // The touch that brought the application back must not land in the game.
    if (_enableMouseTimeoutTimer)
        _enableMouseTimeoutTimer->clearTimeout();
    _enableMouseTimeoutTimer = timer::setManagedTimeout(weakly(this, [this] { setInputEnabled(true); }),
                                                        component::SleepableConstants::WAKEUP_ENABLE_MOUSE_MS);
    FrameTicker::instance().setFrameRate(fpsStandard());
}

void MoxApplication::onDeactivate() {
    // Rate and input change even when the sleep state is locked and sleep() does nothing. Both
    // rates are 24 by default, so the rate only changes for a subclass that overrides one.
    FrameTicker::instance().setFrameRate(fpsIdle());
    setInputEnabled(false);
    sleep();
}

void MoxApplication::setInputEnabled(bool enabled) {
    // Any call cancels the pending timeout. If the application is deactivated again before the
    // delay has passed, the old timeout would otherwise switch input back on while it is in the
    // background. When the timeout itself makes the call, this just drops the used timer.
    if (const auto pending = std::exchange(_enableMouseTimeoutTimer, nullptr))
        pending->clearTimeout();
    setMouseEnabled(enabled);
    setMouseChildren(enabled);
}

void MoxApplication::onKeyPressed(const KeyboardEvent& event) {
    // The test of manageBackKey() comes first: an application that declines the key leaves the
    // event untaken.
    if (manageBackKey() && KeyboardUtils::takeBackKey(event))
        onBackKeyPressed();
}

}  // namespace tidewheel::moxcommon
