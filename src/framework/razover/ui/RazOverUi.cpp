/*
 * Turns calls on the overlay into events for its decorators. When nobody listens for a reward
 * animation, it reports the end itself, so a caller that waits for the finish event can go on.
 */
#include "framework/razover/ui/RazOverUi.h"

namespace tidewheel::razover {

void RazOverUi::start() {
    SpriteAssetDependentDecoratable::start();
    // Adding a child that is already there moves it above its siblings.
    if (parent())
        parent()->addChild(this);
}

void RazOverUi::playRewardStepAnimation(int gameId, int levelId, int stepId) {
    playStepAnimation(
        {.gameId = gameId, .levelId = levelId, .stepId = stepId, .newRewardObtained = true, .levelFinished = true});
}

void RazOverUi::playStepAnimation(const RazOverUiStepAnimationParameters& parameters) {
    if (hasEventListener(RazOverUiPlayRewardStepEvent::REWARD_PLAY_REQUESTED))
        dispatchEvent(RazOverUiPlayRewardStepEvent(RazOverUiPlayRewardStepEvent::REWARD_PLAY_REQUESTED, parameters));
    else
        dispatchEvent(RazOverUiEvent(RazOverUiEvent::REWARD_STEP_ANIMATION_FINISHED));
}

void RazOverUi::showLevelChoicePopup(int gameIndex) {
    dispatchEvent(RazOverUiLevelChoiceEvent(RazOverUiLevelChoiceEvent::SHOW_POPUP_REQUESTED, gameIndex));
}

}  // namespace tidewheel::razover
