#pragma once

// Makes a game's screens for the screens manager. A game derives its own from GameFactory.

#include "framework/shared/screens/BasicPreloader.h"
#include "framework/shared/screens/LevelScreen.h"

namespace tidewheel::games::shared {

class BasicFactory : public Object {
public:
    // The path of the game's asset list.
    virtual QString getDataURL() const { return "xml/assetData.xml"; }
    virtual Ref<BasicPreloader> createPreloader() { return make<BasicPreloader>(); }
    virtual Ref<Screen> createFirstScreen() { return make<Screen>(); }
};

class GameFactory : public BasicFactory {
public:
    QString getDataURL() const override { return "data/gameData.xml"; }
    Ref<Screen> createFirstScreen() override = 0;
    // Null for a level that the game does not have.
    virtual Ref<LevelScreen> createLevel(int levelNumber) { return make<LevelScreen>(levelNumber); }
    virtual Ref<Screen> createRewardScreen(Screen* previousScreen) = 0;
};

}  // namespace tidewheel::games::shared
