#pragma once

// The photo game. Each spoken clue fits some of the photos on the board; the child taps those, the others leave, and
// the one that is left after the last clue goes into Nell's album.

#include "weather/levels/WeatherLevel.h"
#include "weather/levels/level1/utils/MicroButtonClip.h"
#include "weather/levels/level1/utils/round/BaseDifficulty.h"

namespace tidewheel::games::zumi::weather {

class Level1 : public WeatherLevel {
public:
    Level1();

    // Null before the level has started.
    BaseDifficulty* currentDifficulty() const { return _currentDifficulty; }

    void init() override;
    void start() override;
    void sleep() override;
    void wakeup() override;
    void destroy() override;

protected:
    void addListeners() override;
    void introEnd() override;
    void onIntroCue(const QString& cueName) override;
    void onHelpCue() override;
    void initRound(int group) override;
    Ref<Sequence> getEndOfRoundSequence(bool) override { return _sequenceManager->getEndOfRoundSequence(_dummy); }
    void playRoundTransition() override;
    void onGroupComplete(const Outcome& event) override;

private:
    std::vector<Ref<Clip>> holdersOf(int group) const;
    const Pictures& roundPictures() const;
    void cleanPictureHolders();
    void putPictureInHolders(int group);
    void bringInNell();
    void speak(Ref<Sequence> sequence);
    void playClue();
    void onMicroClick();
    void onGoodAnswer();
    void onBadAnswer();
    void afterPicturesLeave(void (Level1::*next)());
    void hideBordersAndPlayClue();
    void playEndRoundAnim();
    void highLightPictures();
    void highLightMicro(double startDelay);

    Ref<PictureStock> _stock = make<PictureStock>();
    Ref<BaseDifficulty> _currentDifficulty;
    Ref<Clip> _nell;
    Ref<MicroButtonClip> _btnMicro;
    int _numberGuessed = 0;
    bool _firstRound = true;
};

}  // namespace tidewheel::games::zumi::weather
