#pragma once

// The rewards that the games offer and those that the current child has earned.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/achievement/SDKPlatformAchievementService.h"

namespace tidewheel::platform::sdk {

// It completes at every answer once it holds both lists, so a second refresh completes twice.
class SDKAchievementModel : public SDKServiceModel<ISDKAchievementService> {
public:
    using SDKServiceModel::SDKServiceModel;

    bool ready() const override { return _offered.isHeld() && _earned.isHeld(); }
    const RefList<ISDKAchievement>& achievements() const { return _offered.items(); }
    const RefList<ISDKProfileAchievement>& profileAchievements() const { return _earned.items(); }

protected:
    void request() override {
        follow(SDKAchievementGetDefinitionServiceEvent::ACHIEVEMENT_GET_DEFINITION_COMPLETED,
               &SDKAchievementModel::onOffered);
        follow(SDKAchievementGetServiceEvent::ACHIEVEMENT_GET_COMPLETED, &SDKAchievementModel::onEarned);
        service().getDefinition();
        service().get();
    }
    // The child's rewards outlive disposal.
    void dropData() override { _offered.drop(); }

private:
    void onOffered(const SDKAchievementGetDefinitionServiceEvent& event) {
        _offered.hold() = event.achievements();
        if (ready())
            answered();
    }
    void onEarned(const SDKAchievementGetServiceEvent& event) {
        _earned.hold() = event.profileAchievements();
        if (ready())
            answered();
    }

    HeldList<ISDKAchievement> _offered;
    HeldList<ISDKProfileAchievement> _earned;
};

using ISDKAchievementModel = SDKAchievementModel;

}  // namespace tidewheel::platform::sdk
