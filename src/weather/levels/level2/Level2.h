#pragma once

// The dress-up game. Zumi, Nell and two things stand in a garden; the child taps whatever does not fit its season, and
// when everything does, the camera takes their picture.

#include "weather/levels/WeatherLevel.h"
#include "weather/levels/level2/utils/Character.h"
#include "weather/levels/level2/utils/SeasonManager.h"
#include "weather/levels/level2/utils/camera/Camera.h"
#include "weather/levels/level2/utils/camera/Flash.h"
#include "weather/levels/level2/utils/views/SeasonView.h"

namespace tidewheel::games::zumi::weather {

class Level2 : public WeatherLevel {
public:
    Level2();

    void init() override;
    void destroy() override;

protected:
    void introEnd() override;
    void onIntroCue(const QString& cueName) override;
    void onHelpCue() override;
    void initRound(int group) override;
    bool validateRound() const override { return _nbErrors <= allowedErrors(); }
    void playRoundTransition() override;
    void onTransitionEnd() override;
    void playEndOfLevelSequence() override;
    void onGaugeZoomComplete() override;

private:
    int wrongItemsToChange() const;
    int allowedErrors() const;

    void renderRound();
    void dispatchParts();
    void startRound();
    void stopJudgingTaps();
    void onAnswerClick();
    void onErrorClick();
    void onFlashOn();
    void blinkChildren(std::initializer_list<const char*> names, double startDelay);
    void blinkCameraButtons();

    SeasonManager _seasonManager;
    QString _currentSeason;
    shared::BottomlessUrn<QString> _bodyPartsToDispatch;
    Ref<SeasonView> _bgManager;
    Ref<Character> _zumiChar;
    Ref<Character> _nellChar;
    Ref<Character> _bgObjects;
    Ref<Camera> _camera;
    Ref<Flash> _flash;
    int _answerClicked = 0;
    // The first round is built before the intro, so that the intro can point at it.
    bool _roundRenderedFromInit = false;
};

}  // namespace tidewheel::games::zumi::weather
