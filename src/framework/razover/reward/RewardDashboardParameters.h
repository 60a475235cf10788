#pragma once

// What the decorators of one opening of the reward dashboard need. Games count from 1.

#include "appbase/common/device/DeviceManager.h"
#include "appbase/moxcommon/achievement/IAchievementModel.h"
#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "sdk/context/SDKContext.h"

#include <QPointF>

#include <map>

namespace tidewheel::razover {

class RewardDashboardParameters : public Object {
public:
    RewardDashboardParameters(Ref<moxcommon::IAchievementModel> achievementModel,
                              Ref<platform::sdk::ISDKContext> sdkContext,
                              Ref<app::common::IDeviceManager> deviceManager);

    const Ref<moxcommon::IAchievementModel>& achievementModel() const { return _achievementModel; }
    const Ref<platform::sdk::ISDKContext>& sdkContext() const { return _sdkContext; }
    const Ref<app::common::IDeviceManager>& deviceManager() const { return _deviceManager; }

    int numberOfGames() const { return _numberOfGames; }
    // Leaves the box positions as they are.
    void setNumberOfGames(int count) { _numberOfGames = count; }
    // Throws Error when the configuration does not name the game's element.
    int getGameElementId(int game) const;
    // Preset for two games and for three.
    std::optional<QPointF> getBoxPosition(int game) const;
    void setBoxPosition(int game, QPointF position) { _boxPositions[game] = position; }

    bool hasProfileVisited() const { return _hasProfileVisited; }
    // True is also stored, for the current child.
    void setHasProfileVisited(bool visited);

    const Ref<moxcommon::IMoxApplicationLauncherManager>& applicationLauncher() const { return _launcher; }
    void setApplicationLauncher(Ref<moxcommon::IMoxApplicationLauncherManager> launcher) { _launcher = launcher; }
    const Ref<moxcommon::ITrackingManager>& trackingManager() const { return _trackingManager; }
    void setTrackingManager(Ref<moxcommon::ITrackingManager> manager) { _trackingManager = std::move(manager); }
    const std::function<void()>& backHandler() const { return _backHandler; }
    void setBackHandler(std::function<void()> handler) { _backHandler = std::move(handler); }

    void destroy();

private:
    QString visitedKey() const;

    Ref<moxcommon::IAchievementModel> _achievementModel;
    Ref<platform::sdk::ISDKContext> _sdkContext;
    Ref<app::common::IDeviceManager> _deviceManager;
    int _numberOfGames;
    std::map<int, QPointF> _boxPositions;
    bool _hasProfileVisited;
    Ref<moxcommon::IMoxApplicationLauncherManager> _launcher;
    Ref<moxcommon::ITrackingManager> _trackingManager;
    std::function<void()> _backHandler;
};

}  // namespace tidewheel::razover
