#pragma once

// A tiny game on the whole framework, with its data in tests/fixtures/game. In its one level a tap on "right" ends the
// round, which is won unless "wrong" was tapped first.

#include "framework/shared/moxworld/MobileGamePlayer.h"
#include "framework/shared/moxworld/QorApplication.h"
#include "framework/shared/screens/ElementLevelScreen.h"

namespace tidewheel::games::shared {

class FixtureLevel : public ElementLevelScreen {
public:
    explicit FixtureLevel(int levelNum);

    using ElementLevelScreen::currentGroup;
    using ElementLevelScreen::currentRound;

    bool awaitsAnswer() const { return _awaitsAnswer; }
    bool isGameFinished() const { return _isGameFinished; }

    void init() override;
    void start() override;

protected:
    void initRound(int) override { _awaitsAnswer = _isFaultless = true; }
    Ref<Sequence> getEndOfRoundSequence(bool) override;
    Ref<Sequence> getNextRoundSequence() override { return nullptr; }
    void playRoundTransition() override { onTransitionEnd(); }

private:
    Ref<Clip> _scene;
    bool _awaitsAnswer = false;
    bool _isFaultless = true;
};

class FixtureApplication : public QorApplication {
public:
    bool isRelease() const override { return true; }
    bool isAppStore() const override { return true; }

    // What the end of the family's start-up does.
    void finishSplash() { _splashScreen->finish(); }
    MobileGamePlayer* player() const { return _player; }

protected:
    QString stillImageClass() const override { return "pictures/levelSelectStill.png"; }
    Ref<toolkit::Button> createBackButton() override;
    void start() override;

private:
    Ref<MobileGamePlayer> _player;
};

}  // namespace tidewheel::games::shared
