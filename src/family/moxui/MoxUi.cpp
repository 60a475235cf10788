#include "family/moxui/MoxUi.h"

#include "appbase/common/device/DeviceManager.h"
#include "family/moxui/command/MoxStartupCmd.h"
#include "family/moxui/command/marketing/RateboxCommands.h"
#include "family/moxui/config/MoxUiConfig.h"
#include "family/moxui/parent/launcher/LauncherObservers.h"
#include "family/moxui/parent/launcher/MoxApplicationLauncherManager.h"
#include "family/moxui/parent/manager/MoxUiExpansionManager.h"
#include "family/moxui/parent/manager/NativeApplicationManager.h"
#include "family/moxui/parent/manager/OfflineManager.h"
#include "family/moxui/parent/manager/SocialNetworkManager.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/manager/VersionManager.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/model/ProgressionModel.h"
#include "family/moxui/parent/model/RecommendedModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/navigation/UiNavigationManager.h"
#include "family/moxui/parent/overlay/MoxUiToggleComponentManager.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/model/SDKElementModel.h"
#include "sdk/utils/service/GatewayStall.h"
#include "stage/display/DisplayObject.h"
#include "toolkit/PopUpManager.h"

namespace tidewheel::moxui {

using sdk::SDKContextEvent;

namespace {

constexpr ListenOptions ONCE{.once = true};

Ref<IToggleComponentManager> overlay() {
    return MoxCommonContext::retreive<IToggleComponentManager>(ContextObjects::TOGGLE_COMPONENT_MANAGER);
}

Ref<NativeApplicationManager> nativeApplicationManager() {
    return MoxCommonContext::retreive<NativeApplicationManager>(ContextObjects::NATIVE_APPLICATION_MANAGER);
}

// A sleeping bus would hold the event for listeners that come too late to need it.
void dispatchIfHeard(const Event& event) {
    if (MoxCommonContext::dispatcher()->hasEventListener(event.type()))
        MoxCommonContext::dispatch(event);
}

}  // namespace

MoxUi& moxUi() {
    static Immortal<Ref<MoxUi>> facade(make<MoxUi>());
    return **facade;
}

void MoxUi::init(DisplayObject* mainApp, bool fromMotherApp, const QString& appVersion, bool isAppStore,
                 app::common::DeviceManager* deviceManager) {
    _mainApp = mainApp;
    _fromMotherApp = fromMotherApp;
    _deviceFamily = deviceManager->deviceProfile()->deviceFamily();
    _appVersion = isAppStore ? appVersion : appVersion + " Qt " + qVersion();
    _isAppStore = isAppStore;
    MoxCommonContext::inject(ContextObjects::DEVICE_MANAGER, deviceManager);
    config().init();

    const auto context = MoxCommonContext::sdkContext();
    context->addEventListener(SDKContextEvent::INITIALIZED, this, &MoxUi::onPlatformInitialized, ONCE);
    context->requestInitialization();
}

MoxUiConfig& MoxUi::config() {
    static Immortal<MoxUiConfig> config;
    return *config;
}

void MoxUi::showPopup(const QString& screenName, const Value& data) const {
    MoxCommonContext::dispatch(UiNavigationEvent(UiNavigationEvent::SHOW_POPUP, screenName, data));
}

void MoxUi::disposeMoxUi() {
    if (const auto navigation = MoxCommonContext::retreive<IDestroyable>(ContextObjects::VIEW_MANAGER))
        navigation->destroy();
    config().parentCenterConfig().destroy();
}

void MoxUi::toggleComponents(bool show, const QStringList& names) const {
    for (const QString& name : names) {
        if (const auto manager = overlay())
            manager->toggleComponent(show, name);
    }
}

void MoxUi::disposeToggleComponents(const QStringList& names) const {
    for (const QString& name : names) {
        if (const auto manager = overlay())
            manager->destroyComponent(name);
    }
}

void MoxUi::hideComponents() const {
    if (const auto manager = overlay())
        manager->hideComponents();
}

void MoxUi::restoreComponents() const {
    if (const auto manager = overlay())
        manager->restoreComponents();
}

Ref<MoxUiToggleComponent> MoxUi::getToggleComponent(const QString& name) const {
    const auto manager = overlay();
    return manager ? manager->getToggleComponent(name) : nullptr;
}

void MoxUi::onPlatformInitialized() {
    const auto context = MoxCommonContext::sdkContext();
    context->session()->setMode(sdk::SDKSession::SESSION_MODE_MOBILE);
    // The start-up waits for the probe too: it tells whether the gateway keeps requests waiting.
    _startupWaits = 2;
    context->onlineManager()->addEventListener(sdk::SDKOnlineManagerEvent::ONLINE_STATUS_UPDATE, this,
                                               &MoxUi::onStartupWaitOver, ONCE);
    context->onlineManager()->checkConnection();
    injectManagersAndModels();
    connectLauncher();

    const auto manager = nativeApplicationManager();
    manager->addEventListener(NativeApplicationManagerEvent::NATIVE_APPLICATION_MANAGER_READY, this,
                              &MoxUi::onStartupWaitOver, ONCE);
    manager->initialize();
}

void MoxUi::onStartupWaitOver() {
    if (--_startupWaits == 0)
        runStartupChain();
}

// The order matters: each listens on the bus from its construction, and so hears an event before those below it.
void MoxUi::injectManagersAndModels() {
    MoxCommonContext::inject(ContextObjects::VIEW_MANAGER, make<UiNavigationManager>());
    MoxCommonContext::inject(ContextObjects::OFFLINE_MANAGER, make<OfflineManager>());
    MoxCommonContext::inject(ContextObjects::PROFILE_MODEL, make<ProfileModel>());
    MoxCommonContext::inject(ContextObjects::ACCOUNT_MODEL, make<AccountModel>());
    MoxCommonContext::inject(ContextObjects::AVATAR_MODEL, make<AvatarModel>());
    MoxCommonContext::inject(ContextObjects::PROGRESSION_MODEL, make<ProgressionModel>());
    MoxCommonContext::inject(ContextObjects::RECOMMENDED_MODEL, make<RecommendedModel>());
    MoxCommonContext::inject(ContextObjects::SYNCH_MANAGER, make<SynchManager>());
    MoxCommonContext::inject(ContextObjects::NATIVE_APPLICATION_MANAGER, make<NativeApplicationManager>());
    MoxCommonContext::inject(ContextObjects::TOGGLE_COMPONENT_MANAGER, make<MoxUiToggleComponentManager>());
    MoxCommonContext::inject(ContextObjects::VERSION_MANAGER, make<VersionManager>());
    MoxCommonContext::inject(ContextObjects::SOCIAL_NETWORK_MANAGER, make<SocialNetworkManager>());
    MoxCommonContext::inject(ContextObjects::APPLICATION_LAUNCHER_MANAGER, make<MoxApplicationLauncherManager>());
    MoxCommonContext::inject(ContextObjects::EXPANSION_MANAGER, make<MoxUiExpansionManager>());
}

void MoxUi::connectLauncher() {
    const auto services = MoxCommonContext::sdkContext()->service();
    const auto line = make<MoxLineApplicationLauncherServiceObserver>();
    line->setLineService(services->line());
    const auto application = make<MoxApplicationLauncherServiceObserver>();
    application->setApplicationService(services->application());
    const auto recommended = make<MoxRecommendedApplicationLauncherServiceObserver>();
    recommended->setRecommendedService(services->recommended());

    const auto launcher = getApplicationLauncher();
    launcher->addObserver(line);
    launcher->addObserver(application);
    launcher->addObserver(recommended);
    launcher->initialize();
}

// The chain's calls go out one after another. Once the gateway has let one of them or the probe time out, the others
// take their offline answer at once instead of each waiting out a time-out, until the gateway is heard from again.
void MoxUi::runStartupChain() {
    sdk::GatewayStall::setSkip(true);
    MoxCommonContext::sdkContext()->model()->element()->refresh();
    MoxCommonContext::dispatch(SDKContextEvent(SDKContextEvent::INITIALIZED));

    const auto chain = make<MoxStartupCmd>();
    chain->addEventListener(MoxStartupEvent::ACCOUNT_STARTUP_COMPLETE, this, &MoxUi::onAccountStartupComplete, ONCE);
    chain->addEventListener(MoxCommandEvent::COMMAND_EXECUTED, this, &MoxUi::onStartupChainEnded, ONCE);
    chain->execute();
}

void MoxUi::onAccountStartupComplete(const MoxStartupEvent& event) {
    _accountStartupCompleted = true;
    dispatchIfHeard(event);
}

void MoxUi::onStartupChainEnded() {
    sdk::GatewayStall::setSkip(false);
    if (SupportedMarkets::isRateBoxSupported(configText(SDKConfigProperty::STORE)))
        make<MoxMarketingShowRateboxCmd>()->execute();
    inviteGuestToRegister();
    if (const auto mainApp = _mainApp.lock(); mainApp && !mainApp->stage())
        mainApp->addEventListener(Event::ADDED_TO_STAGE, this, &MoxUi::finishStartup, ONCE);
    else
        finishStartup();
}

// At every second start on which a guest could register, once no other pop-up, such as the rate prompt, is open.
void MoxUi::inviteGuestToRegister() {
    const auto context = MoxCommonContext::sdkContext();
    if (isPhone() || !getAccountModel()->isGuest() || context->session()->isOffline())
        return;
    const int visit = context->cacheManager()->get(GUEST_VISITS_KEY).orElse(1).toInt();
    if (visit % 2 == 0)
        toolkit::PopUpManager::instance().whenNoneOpen(
            weakly(this, [this] { showPopup(ScreenName::REGISTER_SCREEN); }));
    context->cacheManager()->set(GUEST_VISITS_KEY, visit + 1);
}

void MoxUi::finishStartup() {
    _startupCompleted = true;
    nativeApplicationManager()->start();
    dispatchIfHeard(MoxStartupEvent(MoxStartupEvent::STARTUP_COMPLETE));
}

}  // namespace tidewheel::moxui
