#pragma once

// The application around a game. It keeps a still picture of the first screen under the splash and over the game until
// the game has started, turns the back button and the back key into GO_BACK on the bus, and puts the game's shared
// models into the context.
//
// A game's application calls `_splashScreen->finish()` when its start-up has completed, adds its game player as the
// lowest element in the state GAME_SCREEN, and calls hideStillImage() when the player has started the game.

#include "appbase/moxcommon/application/MoxApplication.h"
#include "appbase/moxcommon/splashscreen/AnimatedSplashScreen.h"
#include "framework/shared/events/GameEvent.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/Image.h"

namespace tidewheel::games::shared {

class QorApplication : public moxcommon::MoxApplication {
public:
    static constexpr auto GAME_SCREEN = "gameScreen";

    // Null when the game has none.
    Ref<toolkit::Image> stillImage();

protected:
    // The path of the still picture; empty for none.
    virtual QString stillImageClass() const = 0;
    void hideStillImage();
    // Enters the state GAME_SCREEN, once the splash has gone.
    virtual void start() { setCurrentState(GAME_SCREEN); }
    // Has the style name "btnBackStyle".
    virtual Ref<toolkit::Button> createBackButton();
    virtual void onBtnBackClick();

    void createChildren() override;
    void createSplashScreen() override;
    void initializeDependencies() override;
    void initializeUi() override;
    void onBackKeyPressed() override;

    // Null once it has finished.
    Ref<moxcommon::AnimatedSplashScreen> _splashScreen;

private:
    void onSplashScreenFinished();
    void onShowBackButton();
    void onHideBackButton(const GameNavigationEvent& event);
    void onLogoutCompleted();

    Ref<toolkit::Image> _stillImage;
    Ref<toolkit::Button> _btnBack;
    bool _isBackKeyPermitted = false;
};

}  // namespace tidewheel::games::shared
