/*
 * Defines the events that pass through the kids' overlay and the parameters of a step animation. A
 * play request carries the parameters to a decorator, the fun events carry them on together with
 * the picture on show, and a plain finish event closes the exchange. Level choice runs separately,
 * with one event class for both the request and the answer.
 */
#pragma once

// What the kids' overlay, its decorators and the level beneath it say to each other.

#include "core/core/Event.h"
#include "stage/display/DisplayObject.h"

namespace tidewheel::razover {

struct RazOverUiStepAnimationParameters {
    int gameId = 0;
    // 1 to 3, or anything else when `stepId` counts through the whole game.
    int levelId = 0;
    int stepId = 0;
    bool multiPlayer = false;
    bool newRewardObtained = false;
    bool levelFinished = false;

    // Numbers the rewards of a game straight through, three to a level. Level 2 with step 1 gives
    // 1 * 3 + 1 = 4, and level 3 with step 3 gives 9. For other levels the step is the number
    // already, so level 0 with step 7 gives 7.
    int rewardNumber() const { return levelId == 2 || levelId == 3 ? (levelId - 1) * 3 + stepId : stepId; }
};

using IRazOverUiStepAnimationParameters = RazOverUiStepAnimationParameters;

class RazOverUiEvent : public EventKind<RazOverUiEvent> {
public:
    static constexpr auto REWARD_STEP_ANIMATION_FINISHED = "rewardStepAnimationFinished";
    static constexpr auto REWARD_FLYING_SAUCER_CLICKED = "rewardFlyingSaucerClicked";

    using EventKind::EventKind;
};

class RazOverUiPlayRewardStepEvent : public EventKind<RazOverUiPlayRewardStepEvent> {
public:
    static constexpr auto REWARD_PLAY_REQUESTED = "rewardPlayRequested";

    RazOverUiPlayRewardStepEvent(QString type, RazOverUiStepAnimationParameters parameters, Options options = {})
        : EventKind(std::move(type), options), _parameters(parameters) {}

    const RazOverUiStepAnimationParameters& parameters() const { return _parameters; }

private:
    RazOverUiStepAnimationParameters _parameters;
};

// Whoever prevents the launch's default takes the shown reward over, and sends the close request when done with it.
class RazOverUiFunRewardStepEvent : public EventKind<RazOverUiFunRewardStepEvent, RazOverUiPlayRewardStepEvent> {
public:
    static constexpr auto REWARD_FUN_LAUNCH_REQUESTED = "rewardFunLaunchRequested";
    static constexpr auto REWARD_FUN_CLOSE_REQUESTED = "rewardFunCloseRequested";

    // The reward is the display object itself, so a listener that takes it over can move or
    // animate what is on screen.
    RazOverUiFunRewardStepEvent(QString type, RazOverUiStepAnimationParameters parameters, Ref<DisplayObject> reward,
                                Options options = {})
        : EventKind(std::move(type), parameters, options), _reward(std::move(reward)) {}

    const Ref<DisplayObject>& reward() const { return _reward; }

private:
    Ref<DisplayObject> _reward;
};

class RazOverUiLevelChoiceEvent : public EventKind<RazOverUiLevelChoiceEvent> {
public:
    static constexpr auto SHOW_POPUP_REQUESTED = "showPopupRequested";
    static constexpr auto LEVEL_SELECTED = "levelSelected";

    // The index stays -1 when the sender names no game.
    explicit RazOverUiLevelChoiceEvent(QString type, int gameIndex = -1)
        : EventKind(std::move(type)), _gameIndex(gameIndex) {}

    int gameIndex() const { return _gameIndex; }
    int level() const { return _level; }
    // The level is no constructor argument: whoever reports a selection sets it before
    // dispatching, otherwise it reads 0.
    void setLevel(int level) { _level = level; }

private:
    int _gameIndex;
    int _level = 0;
};

}  // namespace tidewheel::razover
