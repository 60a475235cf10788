#pragma once

// The base of a levelling game as the game player hosts it. It owns the screens manager, passes start, sleep and the
// back request down to it, and passes its GameNavigationEvents up.
//
// A game sets its element name in its constructor, and supplies its factory.

#include "framework/cubbyhub/AbstractSDKLevellingGame.h"
#include "framework/shared/managers/GameScreensManager.h"

namespace tidewheel::games::shared {

class MobileSDKLevelingGame : public cubbyhub::AbstractSDKLevellingGame,
                              public cubbyhub::ISDKMultiScreenRunnable,
                              public component::Sleepable {
public:
    // Null before init() and after destroy().
    Ref<GameScreensManager> screensManager() const { return _screensManager; }

    void init() override;
    // Both throw Error before init().
    void start() override { requireScreensManager().start(); }
    void goBack() override { requireScreensManager().goBack(); }
    void sleep() override { Sleepable::sleep(); }
    void wakeup() override { Sleepable::wakeup(); }
    void destroy() override;

protected:
    virtual Ref<GameFactory> createGameFactory() = 0;

private:
    GameScreensManager& requireScreensManager() const;

    Ref<GameScreensManager> _screensManager;
};

using MoxMobileGame = MobileSDKLevelingGame;

}  // namespace tidewheel::games::shared
