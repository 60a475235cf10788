/*
 * Builds a fresh set of decorators at each call; those that take parameters share one object.
 */
#include "framework/razover/reward/DefaultRewardDashboardDecoratorFactory.h"

#include "framework/razover/reward/RewardAudioDecorator.h"
#include "framework/razover/reward/RewardBoxDecorator.h"
#include "framework/razover/reward/RewardHostDecorator.h"
#include "framework/razover/reward/RewardPlanetDecorator.h"

namespace tidewheel::razover {

moxcommon::Decorators
DefaultRewardDashboardDecoratorFactory::createDecorators(const Ref<RewardDashboardParameters>& parameters) {
    // The audio stands last, so its start() runs after those of boxes, planets and host.
    return {make<RewardBoxDecorator>(parameters), make<RewardPlanetDecorator>(parameters, _deviceFamily),
            make<RewardHostDecorator>(), make<RewardAudioDecorator>(parameters)};
}

}  // namespace tidewheel::razover
