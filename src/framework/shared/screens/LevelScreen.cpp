/*
 * Drives a level from one outcome to the next round or to its end. The constructor subscribes to
 * the levelling data; each handler updates the group and the flags, then hands playThen() a
 * sequence and the step that follows it. Group and level outcomes meet again at the gauge's zoom,
 * where _levelCompleted decides which way to go on. onGoingBack() breaks the chain by stopping the
 * player and the gauge's listeners, while destroy() also lets go of the levelling data and the
 * assets.
 */
#include "framework/shared/screens/LevelScreen.h"

#include "core/core/Error.h"
#include "framework/cubbyhub/SDKBase.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/loading/GameAssetsUtils.h"
#include "framework/shared/sound/SoundPlayer.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKUtils;

LevelScreen::LevelScreen(int levelNum)
    : _levelNum(levelNum), _levellingData(SDKUtils::game()->getLevellingData()), _player(make<SequencePlayer>(this)) {
    // These are pointers to virtual methods, so an event reaches the override of a subclass.
    _levellingData->addEventListener(Outcome::ROUND_COMPLETE, this, &LevelScreen::onRoundComplete);
    _levellingData->addEventListener(Outcome::GROUP_COMPLETE, this, &LevelScreen::onGroupComplete);
    _levellingData->addEventListener(Outcome::LEVEL_COMPLETE, this, &LevelScreen::onLevelComplete);
    _levellingData->addEventListener(Outcome::LEVEL_COMPLETE, this, &LevelScreen::onLevelCompleteReward);
    addSleepable(_player);
    if (_levelNum == 0)
        SDKUtils::reportFatalError("_levelNum was not set");
    // With two groups completed the level opens at group 3.
    _currentGroup = _levellingData->getHighestGroupCompleted(_levelNum) + 1;
    addEventListener(GameNavigationEvent::GOING_BACK, this, &LevelScreen::onGoingBack);
}

GameAssets LevelScreen::getMandatoryAssets() const {
    return GameAssetsUtils::mandatoryAssetsOf(levelSections());
}

GameAssets LevelScreen::getOptionalAssets() const {
    return GameAssetsUtils::optionalAssetsOf(levelSections());
}

void LevelScreen::destroy() {
    Screen::destroy();
    _levellingData->removeEventListeners(this);
    SoundPlayer::destroy();
    // The member is emptied before the call, so nothing that runs during it finds a sequence half
    // destroyed.
    if (const auto sequence = std::exchange(_currentSequence, nullptr))
        sequence->destroy();
    if (_progressGauge)
        _progressGauge->destroy();
    GameAssetsProxy::getInstance()->destroyLevelAssets();
}

void LevelScreen::initRound(int) {
    throw Error("initRound should be overriden in subclasses");
}

Ref<Sequence> LevelScreen::getEndOfRoundSequence(bool) {
    throw Error("getEndOfRoundSequence should be overriden in subclasses");
}

Ref<Sequence> LevelScreen::getNextRoundSequence() {
    throw Error("getNextRoundSequence should be overriden in subclasses");
}

// Reports the omission and goes on, unlike the methods above that throw, so a level without a
// transition still reaches its next round.
void LevelScreen::playRoundTransition() {
    SDKUtils::reportError("playRoundTransition should be overriden in subclasses and call onTransitionEnd() when done");
    onTransitionEnd();
}

void LevelScreen::playRewardAnimation() {
    SDKUtils::reportError("playRewardAnimation should be overriden in subclasses and call nextLevel() when done");
    nextLevel();
}

void LevelScreen::onRoundComplete(const Outcome& event) {
    const Ref<Sequence> sequence = getEndOfRoundSequence(event.lastRound().success);
    // Keeps the idle animation from starting between the end-of-round voice and the next-round
    // voice. nextRoundSequenceEnd() allows it again and starts it by hand.
    _player->setResumeIdleAfterSeq(false);
    playThen(sequence, &LevelScreen::roundSequenceEnd);
}

void LevelScreen::playNextRoundSequence() {
    playThen(getNextRoundSequence(), &LevelScreen::nextRoundSequenceEnd);
}

void LevelScreen::nextRoundSequenceEnd() {
    _player->setResumeIdleAfterSeq(true);
    _player->executeIdleAnimation();
    playRoundTransition();
}

void LevelScreen::onGroupComplete(const Outcome&) {
    _levelCompleted = false;
    _groupCompleted = true;
    // Comes before the voice is asked for, so an override of getEndOfRoundSequence() already sees
    // the new group.
    advanceGroup();
    playThen(getEndOfRoundSequence(true), &LevelScreen::roundDifficultySequenceEnd);
}

void LevelScreen::roundDifficultySequenceEnd() {
    if (const auto sequence = getEndOfDifficultySequence())
        playThen(sequence, &LevelScreen::endOfDifficultySequenceEnd);
    else
        zoomProgressGauge();
}

// The shield stays up until the voice that follows has ended.
void LevelScreen::zoomProgressGauge() {
    // Without a gauge there is no ZOOM_OVER to wait for, so the chain goes on at once.
    if (!_progressGauge)
        return onGaugeZoomComplete();
    ScreenShield::show();
    _progressGauge->addEventListener(AnimatedProgressGauge::ZOOM_OVER, this, &LevelScreen::onGaugeZoomComplete,
                                     {.once = true});
    _progressGauge->zoomGauge();
}

void LevelScreen::onGaugeZoomComplete() {
    // The flag is read before it is cleared below: after a group it is false and the next round
    // follows, after the last group it is true and the level closes.
    if (_levelCompleted)
        playEndOfLevelSequence();
    else
        playNextRoundSequence();
    _levelCompleted = false;
}

void LevelScreen::onLevelComplete(const Outcome& event) {
    _levelCompleted = true;
    // Goes one past the last group: with nine groups, _currentGroup becomes 10.
    advanceGroup();
    playThen(getEndOfRoundSequence(event.lastRound().success), &LevelScreen::roundLevelSequenceEnd);
}

void LevelScreen::playEndOfLevelSequence() {
    playThen(getEndOfLevelSequence(), &LevelScreen::levelSequenceEnd);
}

// Silences the level through the virtual onGoingBack() before the event goes out, so its listeners
// meet a level that has stopped, with the subclass's own listeners removed too.
void LevelScreen::nextLevel() {
    onGoingBack();
    dispatchEvent(GameEvent(GameEvent::LVL_FINISHED));
}

void LevelScreen::onGoingBack() {
    _player->stop();
    // A zoom still running may end later; without the listener it no longer starts the next voice.
    if (_progressGauge)
        _progressGauge->removeEventListeners(this);
    SoundPlayer::stopAllChannels();
}

void LevelScreen::initNextRound() {
    throw Error("initNextRound should be overriden in subclasses");
}

void LevelScreen::initEndOfLevel() {
    throw Error("initEndOfLevel should be overriden in subclasses");
}

QList<XmlElement> LevelScreen::levelSections() const {
    QList<XmlElement> sections;
    for (const XmlElement& levels : dataSections("levels"))
        sections += levels.children("level");
    // Compares text, so an id of "01" does not match level 1. Several sections with the same id
    // are all kept, in their order.
    sections.removeIf([this](const XmlElement& level) { return level.attribute("id") != QString::number(_levelNum); });
    return sections;
}

void LevelScreen::playThen(Ref<Sequence> sequence, void (LevelScreen::*nextStep)()) {
    // The shield that the gauge's zoom raised would otherwise wait for the end of a voice that never plays.
    if (!sequence)
        ScreenShield::hide();
    // Set before execute(), since without a sequence the next step may run inside that call and
    // store a sequence of its own. destroy() uses the member to end a voice still playing.
    _currentSequence = sequence;
    // The callback is tied to the screen's lifetime and does nothing once the screen is gone.
    _player->execute(sequence, weakly(this, [this, nextStep] {
                         // Cleared before the next step, which often calls playThen() again;
                         // cleared afterwards, it would wipe out the new sequence and destroy()
                         // would miss it.
                         _currentSequence = nullptr;
                         (this->*nextStep)();
                     }));
}

// The gauge shows the new indexes when it next updates, at the end of its zoom.
void LevelScreen::advanceGroup() {
    ++_currentGroup;
    if (!_progressGauge)
        return;
    // In a finished game only the cursor moves: from group 7 to 8 the fill stays as it is.
    if (!_isGameFinished)
        _progressGauge->setFillIndex(_currentGroup);
    _progressGauge->setCursorIndex(_currentGroup);
}

// Adds one key, such as "level3" or "level_intro3", to the user data as it stands and saves the
// whole, so the other flags are kept.
void LevelScreen::saveFlag(const QString& prefix) const {
    const Value userData = SDKUtils::getUserData();
    userData.set(prefix + QString::number(_levelNum), true);
    SDKUtils::saveUserData(userData);
}

}  // namespace tidewheel::games::shared
