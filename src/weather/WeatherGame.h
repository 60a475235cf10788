#pragma once

// What plugs the weather game into the game framework: the game, the factory of its screens, and its player.

#include "framework/shared/managers/GameFactory.h"
#include "framework/shared/moxworld/MobileGamePlayer.h"
#include "framework/shared/moxworld/MobileSDKLevelingGame.h"

namespace tidewheel::games::zumi::weather {

class WeatherFactory : public shared::GameFactory {
public:
    Ref<shared::BasicPreloader> createPreloader() override;
    Ref<shared::Screen> createFirstScreen() override;
    Ref<shared::LevelScreen> createLevel(int levelNumber) override;
    Ref<shared::Screen> createRewardScreen(shared::Screen* previousScreen) override;
};

class WeatherGame : public shared::MobileSDKLevelingGame {
public:
    // Looks like the level selection, and stands in for it while it loads.
    static constexpr auto LEVEL_SELECT_SCREEN_STILL = "pictures/levelSelectStill.png";

    WeatherGame();

protected:
    Ref<shared::GameFactory> createGameFactory() override { return make<WeatherFactory>(); }
};

// Lays the parents' controls over the level selection, and over no other screen.
class TidewheelMobileGamePlayer : public shared::MobileGamePlayer {
public:
    TidewheelMobileGamePlayer();

protected:
    Ref<shared::MoxMobileGame> createGame() override { return make<WeatherGame>(); }
    void toggleUI(bool show) override;
    void onSwapScreen() override;

private:
    void hideBackButtonOnLevelSelect();
};

}  // namespace tidewheel::games::zumi::weather
