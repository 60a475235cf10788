#pragma once

// The navigation of a levelling game: from the level selection to a level or the rewards, and back.
// Requests that come while a change of screens is under way are ignored.

#include "framework/shared/managers/BasicScreensManager.h"
#include "framework/shared/screens/RewardWrapper.h"

namespace tidewheel::games::shared {

class GameScreensManager : public BasicScreensManager {
public:
    GameScreensManager(cubbyhub::SDKBase* game, Ref<GameFactory> factory);

    void start() override;
    // Returns to the level selection or, from there, asks the host to close the game.
    void goBack() override;
    void destroy() override;

protected:
    void loadScreen(Ref<Screen> screen, bool isLevel = false) override;
    virtual void onLoadRewardScreen();

private:
    enum class Cause { LevelEnd, BackRequest };

    void onLoadLevel(const GameEvent& event);
    void stopLevelSelection();
    void onShowReward(const RewardEvent& event);
    void dismissReward();
    void returnToLevelSelection(Cause cause);

    Ref<GameFactory> _gameFactory;
    Ref<Sprite> _rewardsContainer = make<Sprite>();
    Ref<RewardWrapper> _rewardWrapper;
};

}  // namespace tidewheel::games::shared
