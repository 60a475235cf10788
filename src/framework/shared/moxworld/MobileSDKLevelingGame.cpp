/*
 * Creates the screens manager in init(), relays its navigation events and takes it down again in
 * destroy().
 */
#include "framework/shared/moxworld/MobileSDKLevelingGame.h"

namespace tidewheel::games::shared {

void MobileSDKLevelingGame::init() {
    // The factory comes from a pure virtual method, so it can be asked for here but not in the
    // constructor.
    _screensManager = make<GameScreensManager>(this, createGameFactory());
    addSleepable(_screensManager);
    _screensManager->init();
    for (const auto type : {GameNavigationEvent::PRELOADER_SHOWN, GameNavigationEvent::PRELOADER_HIDDEN,
                            GameNavigationEvent::SHOW_BACK_BUTTON, GameNavigationEvent::HIDE_BACK_BUTTON})
        _screensManager->addEventListener(type, this, [this, type] { dispatchEvent(GameNavigationEvent(type)); });
}

void MobileSDKLevelingGame::destroy() {
    // The member is emptied first, so a second destroy() does nothing and start() or goBack()
    // throw from then on.
    if (const auto manager = std::exchange(_screensManager, nullptr)) {
        removeSleepable(manager);
        manager->destroy();
        manager->removeEventListeners(this);
    }
}

GameScreensManager& MobileSDKLevelingGame::requireScreensManager() const {
    if (!_screensManager)
        throw Error("The game has not been initialised");
    return *_screensManager;
}

}  // namespace tidewheel::games::shared
