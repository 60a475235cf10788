#pragma once

// The screen that hosts the reward dashboard. It has no assets of its own, since the dashboard loads what it shows,
// and it is left by going back.

#include "framework/razover/reward/RewardDashboard.h"
#include "framework/shared/screens/Screen.h"

namespace tidewheel::games::shared {

class RewardScreen : public Screen {
public:
    RewardScreen(Ref<platform::sdk::ISDKContext> context, Ref<moxcommon::IAchievementModel> achievementModel,
                 Ref<app::common::IDeviceManager> deviceManager,
                 Ref<razover::IRewardDashboardDecoratorFactory> decoratorFactory = nullptr,
                 Ref<moxcommon::IMoxApplicationLauncherManager> launcher = nullptr,
                 Ref<moxcommon::ITrackingManager> trackingManager = nullptr);

    void init() override;
    void start() override { _dashboard->start(); }
    void sleep() override;
    void wakeup() override;
    void destroy() override;

protected:
    void onAddedToStage() override;
    // The one given, or else the default one.
    Ref<razover::IRewardDashboardDecoratorFactory> dashboardDecoratorFactory();

private:
    Ref<platform::sdk::ISDKContext> _context;
    Ref<moxcommon::IAchievementModel> _achievementModel;
    Ref<app::common::IDeviceManager> _deviceManager;
    Ref<razover::IRewardDashboardDecoratorFactory> _decoratorFactory;
    Ref<moxcommon::IMoxApplicationLauncherManager> _launcher;
    Ref<moxcommon::ITrackingManager> _trackingManager;
    Ref<razover::RewardDashboard> _dashboard;
};

}  // namespace tidewheel::games::shared
