/*
 * Supplies the game framework with the weather game's screens and adapts the player around them.
 * The factory makes the level selection, the levels and the reward screen, drawing shared services
 * from MoxCommonContext as a screen is made. The player goes by the screens manager's current
 * screen: toggleUI shows or removes the parents' controls accordingly, and onSwapScreen points the
 * debug view at the level now showing.
 */
#include "weather/WeatherGame.h"

#include "appbase/common/device/DeviceManager.h"
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "appbase/moxcommon/decorator/InterstitialDecorators.h"
#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/debug/DebugProgressionFakerView.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "framework/razover/reward/DefaultRewardDashboardDecoratorFactory.h"
#include "framework/shared/screens/RewardScreen.h"
#include "weather/WeatherLevelSelectionScreen.h"
#include "weather/levels/level1/Level1.h"
#include "weather/levels/level2/Level2.h"
#include "weather/levels/level3/Level3.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;
using namespace moxcommon;
using moxui::MoxUi;
using moxui::moxUi;

namespace {

// The family's dashboard, with an advert after it.
class WeatherRewardDashboadDecoratorFactory : public razover::DefaultRewardDashboardDecoratorFactory {
public:
    using DefaultRewardDashboardDecoratorFactory::DefaultRewardDashboardDecoratorFactory;

    Decorators createDecorators(const Ref<razover::RewardDashboardParameters>& parameters) override {
        Decorators decorators = DefaultRewardDashboardDecoratorFactory::createDecorators(parameters);
        // Without an advertiser manager in the context, the dashboard keeps just the decorators of
        // the base factory.
        if (const auto advertiser = MoxCommonContext::retreive<IAdvertiserManager>(ContextObjects::ADVERTISER_MANAGER))
            decorators.push_back(
                make<MoxAdvertiserShowInterstitialDecorator>(advertiser, MoxAdvertiserLocation::REWARDS));
        return decorators;
    }
};

Ref<ITrackingManager> trackingManager() {
    return MoxCommonContext::retreive<ITrackingManager>(ContextObjects::TRACKING_MANAGER);
}

}  // namespace

Ref<BasicPreloader> WeatherFactory::createPreloader() {
    return make<BasicPreloader>(false);
}

Ref<Screen> WeatherFactory::createFirstScreen() {
    return make<WeatherLevelSelectionScreen>(trackingManager());
}

Ref<LevelScreen> WeatherFactory::createLevel(int levelNumber) {
    switch (levelNumber) {
    case 1:
        return make<Level1>();
    case 2:
        return make<Level2>();
    case 3:
        return make<Level3>();
    default:
        // There is no such level, and the caller must be ready for null.
        return nullptr;
    }
}

Ref<Screen> WeatherFactory::createRewardScreen(Screen*) {
    // The services are looked up when the screen is made, so they have to be in the context by
    // then. The previous screen plays no part.
    return make<RewardScreen>(MoxCommonContext::sdkContext(),
                              MoxCommonContext::retreive<IAchievementModel>(ContextObjects::ACHIEVEMENT_MODEL),
                              MoxCommonContext::retreive<app::common::IDeviceManager>(ContextObjects::DEVICE_MANAGER),
                              make<WeatherRewardDashboadDecoratorFactory>(moxUi().deviceFamily()),
                              moxui::getApplicationLauncher(), trackingManager());
}

WeatherGame::WeatherGame() {
    setElementName("weather");
    setElementVersion("1.0.0");
}

TidewheelMobileGamePlayer::TidewheelMobileGamePlayer() : MobileGamePlayer(MoxCommonContext::dispatcher()) {}

void TidewheelMobileGamePlayer::toggleUI(bool show) {
    // False when the controls are to be hidden, whatever the screen, and also when they are to be
    // shown on a screen other than the level selection. So toggleUI(true) on a level does the same
    // as toggleUI(false).
    const bool isHome = show && as<WeatherLevelSelectionScreen>(_game->screensManager()->currentScreen());
    if (isHome)
        hideBackButtonOnLevelSelect();
    moxUi().toggleComponents(isHome, {MoxUi::SIDE_BAR, MoxUi::PARENT_CENTER_BTN});
    // The components are switched off first and then disposed of; on the level selection they are
    // kept.
    if (!isHome)
        moxUi().disposeToggleComponents(MoxUi::TOGGLE_COMPONENTS);
}

// The back key stays: on the level selection it closes the application.
void TidewheelMobileGamePlayer::hideBackButtonOnLevelSelect() {
    GameNavigationEvent event(GameNavigationEvent::HIDE_BACK_BUTTON);
    event.payload = true;
    _globalDispatcher->dispatchEvent(event);
}

void TidewheelMobileGamePlayer::onSwapScreen() {
    MobileGamePlayer::onSwapScreen();
    // Starts empty and is handed over on every swap, so that a screen which is no
    // ElementLevelScreen clears the function of the level before it.
    moxui::DebugProgressionFakerView::RoundAttempt fakeAttempt;
    if (const auto level = as<ElementLevelScreen>(_game->screensManager()->currentScreen()))
        fakeAttempt = weakly(level.get(), &ElementLevelScreen::roundAttempt);
    moxui::DebugProgressionFakerView::setRoundAttemptFunction(fakeAttempt);
    moxui::getSynchManager()->removeRewardOfflineNotification();
}

}  // namespace tidewheel::games::zumi::weather
