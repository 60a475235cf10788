/*
 * Makes a new set of dashboard decorators on each call: box, planet, host and audio, in that
 * order. The box, planet and audio decorators are given the same parameters; the host takes none.
 */
#include "razover/reward/DefaultRewardDashboardDecoratorFactory.h"

#include "razover/reward/RewardAudioDecorator.h"
#include "razover/reward/RewardBoxDecorator.h"
#include "razover/reward/RewardHostDecorator.h"
#include "razover/reward/RewardPlanetDecorator.h"

namespace tidewheel::razover {

moxcommon::Decorators
DefaultRewardDashboardDecoratorFactory::createDecorators(const Ref<RewardDashboardParameters>& parameters) {
    return {make<RewardBoxDecorator>(parameters), make<RewardPlanetDecorator>(parameters, _deviceFamily),
            make<RewardHostDecorator>(), make<RewardAudioDecorator>(parameters)};
}

}  // namespace tidewheel::razover
