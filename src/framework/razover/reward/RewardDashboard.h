#pragma once

// The view of the reward screen. It shows the background itself; boxes, planets, host and voices are decorators.

#include "appbase/moxcommon/decorator/SpriteAssetDependentDecoratable.h"
#include "framework/razover/reward/RewardDashboardParameters.h"

namespace tidewheel::razover {

class RewardDashboard : public moxcommon::SpriteAssetDependentDecoratable {
public:
    static constexpr int REWARDS_PER_GAME = 9;

    explicit RewardDashboard(Ref<RewardDashboardParameters> parameters) : _parameters(std::move(parameters)) {}

    void init(const moxcommon::Decorators& decorators) override;
    // Starts the decorators and marks the child's visit, as soon as it is decorated and awake.
    void start() override;
    void wakeup() override;

protected:
    void decorate() override;

private:
    void startIfWanted();

    Ref<RewardDashboardParameters> _parameters;
    bool _isDecorated = false;
    bool _isStartWanted = false;
};

class IRewardDashboardDecoratorFactory : public virtual component::IDisposable {
public:
    // In the order in which they decorate and start, which is also back to front.
    virtual moxcommon::Decorators createDecorators(const Ref<RewardDashboardParameters>& parameters) = 0;
};

}  // namespace tidewheel::razover
