/*
 * Takes a game from its asset list to its first screen, and later swaps screens behind a
 * preloader. init() starts a chain in which each loadThen() names the next step: the list, the
 * preloader's assets, then those of the first screen. After that, loadScreen() or showAgain() sets
 * _nextScreen and shows the preloader, which learns from _isNextScreenReady when the swap may
 * happen; its events then lead to onSwapScreen() and onPreloaderRemoved(). Neither of the two may
 * be called before onPreloaderComplete() has made _preloaderManager.
 */
#include "framework/shared/managers/BasicScreensManager.h"

#include "core/core/Clock.h"
#include "core/core/Scheduler.h"
#include "core/core/Text.h"
#include "core/system/Memory.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/display/ScreenShield.h"
#include "stage/display/VectorArt.h"

namespace tidewheel::games::shared {
namespace {

using cubbyhub::SDKUtils;

constexpr double MEMORY_RETURN_DELAY = 1000;

GameAssets assetsOf(const Screen& screen) {
    return screen.getMandatoryAssets() + screen.getOptionalAssets();
}

}  // namespace

BasicScreensManager::BasicScreensManager(cubbyhub::SDKBase* game, Ref<BasicFactory> factory)
    : _base(game), _factory(std::move(factory)) {
    game->addChild(_screenContainer);
    // Added second, so that the preloader lies over the screens.
    game->addChild(_preloadContainer);
    for (const auto type : {GameNavigationEvent::SHOW_BACK_BUTTON, GameNavigationEvent::HIDE_BACK_BUTTON})
        _screenContainer->addEventListener(type, this, [this, type] { send(type); });
}

void BasicScreensManager::init() {
    _assetsProxy = GameAssetsProxy::getInstance();
    loadThen({make<GameAsset>(GameAssetsProxy::DATA, _factory->getDataURL())}, &BasicScreensManager::loadPreloader);
}

// Starts the first screen, which does not come through onPreloaderRemoved(). Calls before there is
// a screen, or after it has started, do nothing.
void BasicScreensManager::start() {
    if (!_currentScreen || _currentScreen->hasStarted())
        return;
    _currentScreen->start();
    _currentScreen->setHasStarted(true);
}

void BasicScreensManager::sleep() {
    SleepableDispatcher::sleep();
    // The members are tested because each is null until the chain from init() has reached it.
    if (_currentScreen)
        _currentScreen->sleep();
    if (_preloaderManager)
        _preloaderManager->sleep();
    if (_assetsProxy)
        _assetsProxy->sleep();
    SoundPlayer::sleep();
}

void BasicScreensManager::wakeup() {
    SleepableDispatcher::wakeup();
    if (_currentScreen)
        _currentScreen->wakeup();
    if (_preloaderManager)
        _preloaderManager->wakeup();
    if (_assetsProxy)
        _assetsProxy->wakeup();
    SoundPlayer::wakeup();
}

void BasicScreensManager::destroy() {
    QList<Ref<Screen>> screens;
    // One screen can sit in several slots: after the first load, _currentScreen and _firstScreen
    // are the same object. The check with contains() has it destroyed once, and the slots are
    // empty before any destroy() runs.
    for (Ref<Screen>* slot : {&_currentScreen, &_nextScreen, &_firstScreen}) {
        if (const auto screen = std::exchange(*slot, nullptr); screen && !screens.contains(screen))
            screens.append(screen);
    }
    for (const auto& screen : screens)
        screen->destroy();
    if (const auto preloader = std::exchange(_preloadScreen, nullptr))
        preloader->destroy();
    if (const auto manager = std::exchange(_preloaderManager, nullptr))
        manager->destroy();

    SoundPlayer::destroy();
    HighLightManager::destroy();
    ScreenShield::destroy();
    if (const auto registry = std::exchange(_assetsProxy, nullptr)) {
        // Without this, a step named in loadThen() could still be called on a manager that has
        // given up its screens.
        registry->removeEventListeners(this);
        registry->destroy();
    }
    SDKUtils::trace("[BasicScreensManager] I did the destroy till the end");
}

void BasicScreensManager::loadScreen(Ref<Screen> screen, bool isLevel) {
    _nextScreen = std::move(screen);
    _preloaderManager->showPreloader();
    loadThen(assetsOf(*_nextScreen), &BasicScreensManager::onScreenComplete, isLevel);
}

void BasicScreensManager::showAgain(Ref<Screen> screen) {
    _nextScreen = std::move(screen);
    // The screen is taken as already loaded and built, so neither loadThen() nor init() runs, and
    // the flag is set before the preloader appears.
    _isNextScreenReady = true;
    _preloaderManager->showPreloader();
}

void BasicScreensManager::onSwapScreen() {
    // The first screen is spared because it stays in _firstScreen, where onScreenComplete() needs
    // it as a fallback.
    if (_currentScreen && _currentScreen != _firstScreen)
        guarded([this] { _currentScreen->destroy(); });
    _screenContainer->removeChildren();
    // The art of the screen that has gone is freed once nothing shows it, and its memory given back soon after.
    VectorArt::forgetKept();
    Scheduler::after(MEMORY_RETURN_DELAY, returnFreedMemory);
    _currentScreen = std::exchange(_nextScreen, nullptr);
    // Cleared so that the next loadScreen() makes the preloader wait again.
    _isNextScreenReady = false;
    _screenContainer->addChild(_currentScreen);
    dispatchEvent(GameEvent(GameEvent::SWAP_SCREEN));
}

void BasicScreensManager::onPreloaderRemoved() {
    send(GameNavigationEvent::PRELOADER_HIDDEN);
    // The shield gets the new screen before that screen starts.
    ScreenShield::setScreen(_currentScreen);
    _currentScreen->start();
}

void BasicScreensManager::loadThen(const GameAssets& assets, void (BasicScreensManager::*nextStep)(), bool isLevel) {
    _loadStart = Clock::now();
    // The proxy outlives the single steps, so a listener that stayed would run its step again:
    // loadPreloader() would be repeated once the preloader's own assets had arrived. The event
    // belongs to the whole queue, so the step also waits for other blocks still queued.
    _assetsProxy->addEventListener(GameAssetsProxy::LOAD_COMPLETE, this, nextStep, {.once = true});
    _assetsProxy->loadAssets(assets, GameAssetsProxy::NORMAL_PRIORITY, isLevel);
}

void BasicScreensManager::loadPreloader() {
    _preloadScreen = _factory->createPreloader();
    loadThen(assetsOf(*_preloadScreen), &BasicScreensManager::onPreloaderComplete);
}

void BasicScreensManager::onPreloaderComplete() {
    // The preloader manager gets a function, not a value, and can therefore read the flag anew at
    // any time.
    _preloaderManager =
        make<PreloaderManager>(_preloadScreen, _preloadContainer, [this] { return _isNextScreenReady; });
    _preloaderManager->addEventListener(GameEvent::PRELOADER_START, this,
                                        [this] { send(GameNavigationEvent::PRELOADER_SHOWN); });
    _preloaderManager->addEventListener(GameEvent::SWAP_SCREEN, this, &BasicScreensManager::onSwapScreen);
    _preloaderManager->addEventListener(GameEvent::PRELOADER_DONE, this, &BasicScreensManager::onPreloaderRemoved);
    _preloaderManager->hidePreloader();

    // Held in two slots: _nextScreen is emptied by the swap, while _firstScreen remains.
    _firstScreen = _nextScreen = _factory->createFirstScreen();
    loadThen(assetsOf(*_firstScreen), &BasicScreensManager::onFirstScreenComplete);
}

void BasicScreensManager::onFirstScreenComplete() {
    traceLoadingTime("FIRST");
    _nextScreen->init();
    // Called directly, without waiting for the preloader manager's SWAP_SCREEN.
    onSwapScreen();
    // The game is held weakly and may be gone by now.
    if (const auto game = _base.lock())
        game->setReady();
}

void BasicScreensManager::onScreenComplete() {
    traceLoadingTime("ASSETS");
    try {
        _nextScreen->init();
    } catch (const Error& error) {
        // Otherwise the preloader would loop for ever, with the back key blocked.
        SDKUtils::reportFatalError("[BasicScreensManager] the screen cannot be built: " + error.message());
        // The exchange puts the first screen in place before the failed one is destroyed, so an
        // error in destroy() cannot leave the broken screen as the next.
        guarded([this] { std::exchange(_nextScreen, _firstScreen)->destroy(); });
    }
    // Reached after a failure too, so the preloader can end with the first screen instead.
    _isNextScreenReady = true;
}

void BasicScreensManager::traceLoadingTime(const QString& what) const {
    // loadThen() resets _loadStart, so "FIRST" covers the first screen's assets but not the list
    // or the preloader. For example, 2345.6 ms becomes 2346 and is traced as 2.346 sec.
    const double seconds = std::round(Clock::now() - _loadStart) / 1000;
    SDKUtils::trace(substitute("[BasicScreensManager] {0} SCREEN LOADING TIME : {1} sec", {what, seconds}));
}

}  // namespace tidewheel::games::shared
