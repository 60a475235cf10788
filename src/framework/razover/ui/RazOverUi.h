#pragma once

// The kids' overlay: a transparent layer over a level, on which decorators show the saucer and celebrate rewards.

#include "appbase/moxcommon/decorator/SpriteAssetDependentDecoratable.h"
#include "framework/razover/ui/RazOverUiEvents.h"

namespace tidewheel::razover {

class RazOverUi : public moxcommon::SpriteAssetDependentDecoratable {
public:
    // Also brings the overlay to the front.
    void start() override;

    // Both end with REWARD_STEP_ANIMATION_FINISHED: inside the call when no decorator plays animations.
    void playRewardStepAnimation(int gameId, int levelId, int stepId);
    void playStepAnimation(const RazOverUiStepAnimationParameters& parameters);

    void showLevelChoicePopup(int gameIndex);
};

}  // namespace tidewheel::razover
