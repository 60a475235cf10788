#pragma once

// A level that is a game (an element) of the learning platform. It resumes where the child left off, files every
// answer as a progression record, and earns and shows a reward for every group. Its overlay's saucer sends
// GameEvent::LOAD_REWARD_SCREEN.
//
// The platform counts the same rounds by grade (here "level id"), step and round: group = (grade - 1) * 3 + step.
// A subclass calls this init() before it builds its scene, and reports every answer through roundAttempt().

#include "appbase/moxcommon/achievement/IAchievementModel.h"
#include "framework/razover/ui/RazOverUi.h"
#include "framework/shared/moxworld/ElementProgressionModel.h"
#include "framework/shared/screens/LevelScreen.h"
#include "sdk/context/service/progression/SDKProgression.h"

namespace tidewheel::games::shared {

class ElementLevelScreen : public LevelScreen {
public:
    static constexpr int ROUNDS_PER_STEP = 3;
    static constexpr int STEPS_PER_LEVEL = 3;
    static constexpr int LEVELS_IN_GAME = 3;
    static constexpr int STEPS_PER_GAME = STEPS_PER_LEVEL * LEVELS_IN_GAME;

    // Throws Error when the configuration gives the level no element.
    ElementLevelScreen(int levelNum, Ref<platform::sdk::ISDKContext> context,
                       Ref<IElementProgressionModel> progressionModel,
                       Ref<moxcommon::IAchievementModel> achievementModel);

    void init() override;
    void start() override;
    // Also kills every tween, and drops the answers of an unfinished round.
    void destroy() override;

    // One answer: whether it was right or, with `completeRound`, whether the round that it ends was won.
    void roundAttempt(bool succeeded, bool completeRound = false);
    // None until generateCompletedSteps().
    const std::optional<QList<int>>& completedSteps() const { return _completedSteps; }

protected:
    int getElementIdFromLevelId(int level) const;
    virtual moxcommon::Decorators createUiDecoratators();
    virtual int maxLevels() const { return LEVELS_IN_GAME; }
    int currentRound() const { return _currentRound; }
    // 0 outside the nine groups.
    int getCurrentLevelId() const;
    int getCurrentStepId() const { return (_currentGroup - 1) % STEPS_PER_LEVEL + 1; }

    // Takes the group and the round from the child's highest progression.
    virtual void checkCurrentProgression();
    platform::sdk::RefList<platform::sdk::ISDKProgression> getElementProgressions() const;
    void generateCompletedSteps();
    virtual void synchOfflineData();
    virtual void onOfflineSynchCompleted() {}
    virtual void showMoxReward();

    void onRoundComplete(const Outcome& event) override;
    void onGroupComplete(const Outcome& event) override;
    void onLevelComplete(const Outcome& event) override;
    void zoomProgressGauge() override;
    void playRewardAnimation() override { nextLevel(); }
    void onGoingBack() override;

    Ref<platform::sdk::ISDKContext> _context;
    Ref<IElementProgressionModel> _progressionModel;
    Ref<moxcommon::IAchievementModel> _achievementModel;
    int _elementId;
    int _currentRound = 1;
    // Which game's reward pictures are shown, from 0.
    int _currentLevelIndex;
    std::array<double, 3> _flyingSaucerPositions{};
    Ref<razover::RazOverUi> _razOverUi;

private:
    struct Attempt {
        QString hash;
        QDateTime date;
        bool succeeded;
        bool completed;
    };

    void resumeAfter(const platform::sdk::ISDKElementProgressionDefinition& round, bool completed);
    void earnReward();

    QList<Attempt> _pendingProgressions;
    std::optional<QList<int>> _completedSteps;
};

}  // namespace tidewheel::games::shared
