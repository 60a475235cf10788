#pragma once

// The base of a level. The level plays the rounds and adds each to the levelling data; this class answers the outcome
// with a chain of steps, any of which a level may replace as long as the chain goes on:
//
//     round:  end-of-round voice, next-round voice, transition, initRound()
//     group:  end-of-round voice, end-of-difficulty voice, gauge zoom, next-round voice, transition, initRound()
//     level:  end-of-round voice, gauge zoom, end-of-level voice, closing animation, GameEvent::LVL_FINISHED
//
// A level makes `_progressGauge` in its init(), and sets the player's idle animation before the first round ends.

#include "framework/cubbyhub/SDKLevellingData.h"
#include "framework/shared/display/ProgressGauge.h"
#include "framework/shared/screens/Screen.h"
#include "framework/shared/sequence/SequencePlayer.h"

namespace tidewheel::games::shared {

class LevelScreen : public Screen {
public:
    explicit LevelScreen(int levelNum);

    int level() const { return _levelNum; }
    bool isReady() const { return _isReady; }
    void setReady(bool ready) { _isReady = ready; }

    GameAssets getMandatoryAssets() const override;
    GameAssets getOptionalAssets() const override;
    void init() override {}
    void start() override { addSleepable(_progressGauge); }
    void restart() override { start(); }
    // Also releases the level's assets.
    void destroy() override;

    // The introduction is played at every visit.
    bool firstVisitTest() const { return true; }
    void updateFirstVisitData() { saveFlag("level_intro"); }

protected:
    using Outcome = cubbyhub::SDKLevellingDataEvent;

    int currentGroup() const { return _currentGroup; }

    // What a level supplies. The first three throw Error unless overridden; a null sequence is skipped.
    virtual void initRound(int group);
    virtual Ref<Sequence> getEndOfRoundSequence(bool succeeded);
    virtual Ref<Sequence> getNextRoundSequence();
    virtual Ref<Sequence> getEndOfDifficultySequence() { return nullptr; }
    virtual Ref<Sequence> getEndOfLevelSequence() { return nullptr; }
    // Must end with onTransitionEnd().
    virtual void playRoundTransition();
    // Must end with nextLevel().
    virtual void playRewardAnimation();

    virtual void onRoundComplete(const Outcome& event);
    virtual void roundSequenceEnd() { playNextRoundSequence(); }
    virtual void playNextRoundSequence();
    virtual void nextRoundSequenceEnd();
    virtual void onTransitionEnd() { playNewRoundExplanationSequence(); }
    virtual void playNewRoundExplanationSequence() { initRound(_currentGroup); }

    virtual void onGroupComplete(const Outcome& event);
    virtual void roundDifficultySequenceEnd();
    virtual void endOfDifficultySequenceEnd() { zoomProgressGauge(); }
    virtual void zoomProgressGauge();
    virtual void onGaugeZoomComplete();

    virtual void onLevelComplete(const Outcome& event);
    virtual void onLevelCompleteReward() { saveFlag("level"); }
    virtual void roundLevelSequenceEnd() { zoomProgressGauge(); }
    virtual void playEndOfLevelSequence();
    virtual void levelSequenceEnd() { playRewardAnimation(); }
    void nextLevel();

    // Silences the level. No step follows the voice or the zoom that it cuts short.
    virtual void onGoingBack();

    // For levels with a flow of their own; the chains above call none of these.
    virtual void rewardAnimationEnd() { nextLevel(); }
    virtual void nextRound(int group) { initRound(group); }
    virtual void initNextRound();
    virtual void initEndOfLevel();
    virtual void playAnotherRoundMessage() {}
    virtual void playPayOffAnimation(bool /*succeeded*/ = true) {}
    virtual void playLevelCompletedMessage() {}

    const int _levelNum;
    // One more than the number of groups once the level is complete.
    int _currentGroup = 1;
    Ref<cubbyhub::SDKLevellingData> _levellingData;
    Ref<SequencePlayer> _player;
    Ref<AnimatedProgressGauge> _progressGauge;
    bool _groupCompleted = false;
    bool _levelCompleted = false;
    // The child has been through all groups before, so the gauge stays full.
    bool _isGameFinished = false;

private:
    QList<XmlElement> levelSections() const;
    void playThen(Ref<Sequence> sequence, void (LevelScreen::*nextStep)());
    void advanceGroup();
    void saveFlag(const QString& prefix) const;

    Ref<Sequence> _currentSequence;
    bool _isReady = false;
};

}  // namespace tidewheel::games::shared
