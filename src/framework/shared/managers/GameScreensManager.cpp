/*
 * Moves the player between the level selection, the levels and the rewards in answer to events
 * from the screens. The ways forward stop the selection and go through loadScreen(), which
 * attaches the listeners that later lead back. The way back is returnToLevelSelection(), which
 * shows the first screen again instead of making a new one. A reward raised by a screen lies in
 * its own container until it ends, the player goes back or the manager is destroyed.
 */
#include "framework/shared/managers/GameScreensManager.h"

#include "framework/shared/screens/LevelSelectionScreen.h"

namespace tidewheel::games::shared {

// The base is initialised first and takes its own reference, so moving the parameter into the
// member afterwards leaves both with the factory.
GameScreensManager::GameScreensManager(cubbyhub::SDKBase* game, Ref<GameFactory> factory)
    : BasicScreensManager(game, factory), _gameFactory(std::move(factory)) {
    game->addChild(_rewardsContainer);
}

void GameScreensManager::start() {
    if (const auto selection = as<LevelSelectionScreen>(currentScreen())) {
        selection->addEventListener(GameEvent::LOAD_LEVEL, this, &GameScreensManager::onLoadLevel);
        selection->addEventListener(GameEvent::LOAD_REWARD_SCREEN, this, &GameScreensManager::onLoadRewardScreen);
    }
    BasicScreensManager::start();
}

void GameScreensManager::goBack() {
    if (isPreloaderOnStage())
        return;
    dismissReward();
    if (currentScreen() && currentScreen() != getFirstScreen()) {
        // Sent while the screen is still the current one, so it can react before the swap begins.
        currentScreen()->dispatchEvent(GameNavigationEvent(GameNavigationEvent::GOING_BACK));
        returnToLevelSelection(Cause::BackRequest);
    } else if (const auto game = _base.lock()) {
        game->closeRequest();
    }
}

void GameScreensManager::destroy() {
    dismissReward();
    BasicScreensManager::destroy();
}

void GameScreensManager::loadScreen(Ref<Screen> screen, bool isLevel) {
    screen->addEventListener(GameEvent::LOAD_REWARD_SCREEN, this, &GameScreensManager::onLoadRewardScreen);
    screen->addEventListener(GameEvent::LVL_FINISHED, this, [this] { returnToLevelSelection(Cause::LevelEnd); });
    screen->addEventListener(RewardEvent::SHOW_REWARD, this, &GameScreensManager::onShowReward);
    BasicScreensManager::loadScreen(std::move(screen), isLevel);
}

void GameScreensManager::onLoadRewardScreen() {
    if (isPreloaderOnStage())
        return;
    stopLevelSelection();
    loadScreen(_gameFactory->createRewardScreen(currentScreen()), true);
}

void GameScreensManager::onLoadLevel(const GameEvent& event) {
    if (isPreloaderOnStage())
        return;
    stopLevelSelection();
    const QString name = event.data().textOr();
    // Any name other than these two gives level 1, an unknown one included.
    const int number = name == LevelSelectionScreen::LEVEL3 ? 3 : name == LevelSelectionScreen::LEVEL2 ? 2 : 1;
    Ref<Screen> level;
    // Null both when the game has no such level and when the creation throws before the
    // assignment.
    guarded([&] { level = _gameFactory->createLevel(number); });
    // The selection has stopped and shielded itself, so without a level it has to be started anew.
    if (level)
        loadScreen(level, true);
    else
        returnToLevelSelection(Cause::LevelEnd);
}

void GameScreensManager::stopLevelSelection() {
    try {
        // The cast gives null when a level is current, so a level that asks for the rewards is not
        // touched. An error is only traced, because a selection that fails to stop must not keep
        // the next screen from loading.
        if (const auto selection = as<LevelSelectionScreen>(currentScreen()))
            selection->stopAll();
    } catch (const Error& error) {
        cubbyhub::SDKUtils::trace("[GameScreensManager] stopAll() failed: " + error.message());
    }
}

void GameScreensManager::onShowReward(const RewardEvent& event) {
    currentScreen()->sleep();
    _rewardWrapper = event.rewardWrapper();
    // Attached before start(), so that a reward which ends at once is noticed too.
    _rewardWrapper->addEventListener(RewardWrapper::REWARD_END, this, [this] {
        dismissReward();
        returnToLevelSelection(Cause::LevelEnd);
    });
    _rewardsContainer->addChild(_rewardWrapper);
    _rewardWrapper->start();
}

void GameScreensManager::dismissReward() {
    // Emptying the member first makes a repeated call harmless, and dropping the listeners before
    // destroy() keeps a late REWARD_END from causing a second return.
    if (const auto wrapper = std::exchange(_rewardWrapper, nullptr)) {
        wrapper->removeEventListeners(this);
        wrapper->destroy();
        wrapper->removeFromParent();
    }
}

void GameScreensManager::returnToLevelSelection(Cause cause) {
    if (isPreloaderOnStage())
        return;
    if (const auto selection = as<LevelSelectionScreen>(getFirstScreen()))
        selection->setAccessedFromBackButton(cause == Cause::BackRequest);
    showAgain(getFirstScreen());
}

}  // namespace tidewheel::games::shared
