#pragma once

// The standard reward dashboard: boxes, planets, host and voices.

#include "framework/razover/reward/RewardDashboard.h"

namespace tidewheel::razover {

class DefaultRewardDashboardDecoratorFactory : public IRewardDashboardDecoratorFactory {
public:
    // One of DeviceFamily; without it the planets are titled as on a tablet.
    explicit DefaultRewardDashboardDecoratorFactory(QString deviceFamily = {})
        : _deviceFamily(std::move(deviceFamily)) {}

    moxcommon::Decorators createDecorators(const Ref<RewardDashboardParameters>& parameters) override;
    void dispose() override {}

private:
    QString _deviceFamily;
};

}  // namespace tidewheel::razover
