#pragma once

// Loads a game's screens and swaps them. At the start it loads the asset list, the preloader and the first screen,
// shows that, and has the game report that it is ready; every later screen is loaded and swapped in under the
// preloader. The first screen lives as long as the game; any other is destroyed when it is swapped out.
//
// Sends GameEvent::SWAP_SCREEN, the GameNavigationEvents PRELOADER_SHOWN and PRELOADER_HIDDEN, and the back-button
// requests that bubble up from a screen.

#include "appbase/component/sleep/SleepableDispatcher.h"
#include "framework/cubbyhub/SDKBase.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/managers/GameFactory.h"

namespace tidewheel::games::shared {

class BasicScreensManager : public component::SleepableDispatcher {
public:
    BasicScreensManager(cubbyhub::SDKBase* game, Ref<BasicFactory> factory);

    Ref<Screen> currentScreen() const { return _currentScreen; }
    void setCurrentScreen(Ref<Screen> screen) { _currentScreen = std::move(screen); }
    Ref<Screen> getFirstScreen() const { return _firstScreen; }
    bool isNextScreenReady() const { return _isNextScreenReady; }
    bool isPreloaderOnStage() const { return _preloadScreen && _preloadScreen->isPreloaderOnStage(); }
    Clip* preloadScreenMC() const { return _preloadScreen ? _preloadScreen->preloaderMC() : nullptr; }

    void init();
    // Starts the first screen, once.
    virtual void start();
    virtual void goBack() = 0;
    // Reach the current screen, the preloader, the loading of assets and the sound channels.
    void sleep() override;
    void wakeup() override;
    virtual void destroy();

protected:
    // A level's assets are released when it is destroyed.
    virtual void loadScreen(Ref<Screen> screen, bool isLevel = false);
    // For a screen that is loaded and initialised already.
    void showAgain(Ref<Screen> screen);
    virtual void onSwapScreen();
    virtual void onPreloaderRemoved();

    Weak<cubbyhub::SDKBase> _base;

private:
    void loadThen(const GameAssets& assets, void (BasicScreensManager::*nextStep)(), bool isLevel = false);
    void loadPreloader();
    void onPreloaderComplete();
    void onFirstScreenComplete();
    void onScreenComplete();
    void traceLoadingTime(const QString& what) const;
    void send(const QString& type) { dispatchEvent(GameNavigationEvent(type)); }

    Ref<BasicFactory> _factory;
    Ref<GameAssetsProxy> _assetsProxy;
    Ref<Sprite> _screenContainer = make<Sprite>();
    Ref<Sprite> _preloadContainer = make<Sprite>();
    Ref<BasicPreloader> _preloadScreen;
    Ref<PreloaderManager> _preloaderManager;
    Ref<Screen> _firstScreen;
    Ref<Screen> _currentScreen;
    Ref<Screen> _nextScreen;
    bool _isNextScreenReady = false;
    double _loadStart = 0;
};

}  // namespace tidewheel::games::shared
