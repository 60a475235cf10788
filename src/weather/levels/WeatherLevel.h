#pragma once

// What the three games share: the scene with its help host and gauge, the intro, the hints, the count of a round's
// errors and the sparkle at a good answer.

#include "framework/shared/events/RetroEvent.h"
#include "framework/shared/screens/ElementLevelScreen.h"
#include "framework/shared/sequence/SequencePlayer.h"
#include "framework/shared/sequence/SequencesAssetLoop.h"
#include "stage/clip/Clip.h"
#include "weather/WeatherSequenceBuilder.h"

namespace tidewheel::games::zumi::weather {

class WeatherLevel : public shared::ElementLevelScreen {
public:
    // The level on the screen, through which its pieces end a round; null when there is none.
    static Ref<WeatherLevel> instance();

    Clip* scene() const { return _scene; }
    bool checkRoundSuccess() const { return _nbErrors <= _nbMaxErrors; }

    // Plays an effect. `onDone` is called exactly once, on a later turn, whether the sound ends, is cut off or cannot
    // be played; never while the level sleeps, and never after the level is left.
    void playEffect(const QString& id, int channel, std::function<void()> onDone = {}, double volume = 1);

    void init() override;
    void start() override;
    void sleep() override;
    void wakeup() override;
    void destroy() override;

protected:
    using Sequence = shared::Sequence;

    WeatherLevel(int levelNum, Ref<WeatherSequenceBuilder> builder);

    virtual void addListeners();
    virtual void addSleepablesItems() {}
    virtual void introEnd();
    // `cueName` is that of the line being spoken; the hint being spoken is `_currentLoopId`.
    virtual void onIntroCue(const QString& /*cueName*/) {}
    virtual void onHelpCue() {}
    virtual bool validateRound() const { return false; }
    void highliteMrTango();
    // Keeps a character's "idle" segment going round, and sleeping with the level.
    void loopIdle(Clip* character);

    void initRound(int group) override;
    void showMoxReward() override;
    Ref<Sequence> getNextRoundSequence() override { return _sequenceManager->getNextRoundSequence(_tango); }
    Ref<Sequence> getEndOfLevelSequence() override { return _sequenceManager->getEndOfLevelSequence(_tango); }
    Ref<Sequence> getEndOfRoundSequence(bool) override { return _sequenceManager->getEndOfRoundSequence(_tango); }
    void playRoundTransition() override;
    void playRewardAnimation() override;
    void onGoingBack() override;

    Ref<WeatherSequenceBuilder> _sequenceManager;
    Ref<Sequence> _currentSequence;
    Ref<Clip> _scene;
    Ref<Clip> _tango;
    Ref<Clip> _dummy;  // carries voices that have no speaker; null when the scene has none
    int _nbErrors = 0;
    int _nbMaxErrors = 1;
    QString _currentLoopId;
    const bool _isPhone;
    // From a reward, during which the shield is down, until the next round.
    bool _isCelebrating = false;

private:
    void onRetroGood(const shared::RetroEvent& event);
    void onBtnHelpClick();
    void onHintLoaded();
    void onHelpRoDone();
    void afterEffect(const std::function<void()>& onDone);

    Ref<shared::SequencesAssetLoop> _helpLoop;
    Ref<Clip> _retroGood;
    std::vector<std::function<void()>> _dueAtWakeup;
    bool _isSleeping = false;
    bool _isLeft = false;
};

}  // namespace tidewheel::games::zumi::weather
