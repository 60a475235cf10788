/*
 * Builds the reward dashboard from the services given to the constructor and passes the screen's
 * life cycle on to it. init() has to come first, as start() uses the dashboard without a check and
 * onAddedToStage() adds it only if it exists. sleep(), wakeup() and destroy() reach both the
 * dashboard and the sleepables that Screen keeps.
 */
#include "framework/shared/screens/RewardScreen.h"

#include "framework/razover/reward/DefaultRewardDashboardDecoratorFactory.h"
#include "framework/shared/moxworld/MobileSDKLevelingGame.h"

namespace tidewheel::games::shared {

RewardScreen::RewardScreen(Ref<platform::sdk::ISDKContext> context, Ref<moxcommon::IAchievementModel> achievementModel,
                           Ref<app::common::IDeviceManager> deviceManager,
                           Ref<razover::IRewardDashboardDecoratorFactory> decoratorFactory,
                           Ref<moxcommon::IMoxApplicationLauncherManager> launcher,
                           Ref<moxcommon::ITrackingManager> trackingManager)
    : _context(std::move(context)), _achievementModel(std::move(achievementModel)),
      _deviceManager(std::move(deviceManager)), _decoratorFactory(std::move(decoratorFactory)),
      _launcher(std::move(launcher)), _trackingManager(std::move(trackingManager)) {}

void RewardScreen::init() {
    _achievementModel->get();
    const auto parameters = make<razover::RewardDashboardParameters>(_achievementModel, _context, _deviceManager);
    // Set before the factory and the dashboard receive the parameters, so that both can find the
    // launcher and the tracking manager there.
    parameters->setApplicationLauncher(_launcher);
    parameters->setTrackingManager(_trackingManager);
    const moxcommon::Decorators decorators = dashboardDecoratorFactory()->createDecorators(parameters);
    _dashboard = make<razover::RewardDashboard>(parameters);
    _dashboard->init(decorators);
}

void RewardScreen::sleep() {
    if (_dashboard)
        _dashboard->sleep();
    Screen::sleep();
}

void RewardScreen::wakeup() {
    if (_dashboard)
        _dashboard->wakeup();
    Screen::wakeup();
}

void RewardScreen::destroy() {
    Screen::destroy();
    // Emptying the members leaves nothing for a second destroy() to dispose of. A factory passed
    // to the constructor is disposed of here too, so its giver must not go on using it.
    if (const auto dashboard = std::exchange(_dashboard, nullptr))
        dashboard->dispose();
    if (const auto factory = std::exchange(_decoratorFactory, nullptr))
        factory->dispose();
}

// The player shifts the game to centre its wide canvas; the dashboard is laid out from the player's own left edge.
void RewardScreen::onAddedToStage() {
    Screen::onAddedToStage();
    if (_dashboard)
        addChild(_dashboard);
    // Takes the nearest game above and cancels its shift: with the game at x 120 the screen goes
    // to -120. With no game above, x is left alone.
    for (DisplayObject* above = parent(); above; above = above->parent()) {
        if (as<MoxMobileGame>(above))
            return setX(-above->x());
    }
}

Ref<razover::IRewardDashboardDecoratorFactory> RewardScreen::dashboardDecoratorFactory() {
    if (!_decoratorFactory)
        _decoratorFactory = make<razover::DefaultRewardDashboardDecoratorFactory>();
    return _decoratorFactory;
}

}  // namespace tidewheel::games::shared
