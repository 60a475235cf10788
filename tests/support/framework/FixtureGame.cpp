/*
 * Builds a small game from the framework's own classes, so that tests run the framework and not a
 * copy of it. The application creates the player, the player creates the game, and the game's
 * factory supplies the selection, level and reward screens. Within a level, the two click
 * listeners and `initRound` share the flags that tell whether an answer is awaited and whether the
 * round is still faultless.
 */
#include "support/framework/FixtureGame.h"

#include "appbase/common/device/DeviceManager.h"
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "core/io/Files.h"
#include "framework/shared/screens/LevelSelectionScreen.h"
#include "framework/shared/screens/RewardScreen.h"
#include "framework/shared/sequence/SpeakingClip.h"
#include "support/core/Fixtures.h"

namespace tidewheel::games::shared {
namespace {

using moxcommon::ContextObjects;
using moxcommon::MoxCommonContext;

Ref<moxcommon::IAchievementModel> achievementModel() {
    return MoxCommonContext::retreive<moxcommon::IAchievementModel>(ContextObjects::ACHIEVEMENT_MODEL);
}

class FixtureSelection : public LevelSelectionScreen {
public:
    FixtureSelection() : LevelSelectionScreen(nullptr) {}

    void init() override {
        const auto artwork = retreiveAsset<Clip>("levelSelect");
        addChild(artwork);
        createButtons(artwork);
        showLevelsTitle(artwork);
    }
};

class FixtureFactory : public GameFactory {
public:
    Ref<Screen> createFirstScreen() override { return make<FixtureSelection>(); }
    // Numbers below 3 get a level, all with the same scene; 3 and above give null.
    Ref<LevelScreen> createLevel(int number) override { return number < 3 ? make<FixtureLevel>(number) : nullptr; }

    Ref<Screen> createRewardScreen(Screen*) override {
        return make<RewardScreen>(MoxCommonContext::sdkContext(), achievementModel(), QorApplication::deviceManager());
    }
};

class FixtureGame : public MobileSDKLevelingGame {
public:
    FixtureGame() {
        setElementName("fixture");
        setBasePath(Files::addressOf(fixturePath("game")) + '/');
    }

protected:
    Ref<GameFactory> createGameFactory() override { return make<FixtureFactory>(); }
};

class FixturePlayer : public MobileGamePlayer {
public:
    FixturePlayer() : MobileGamePlayer(MoxCommonContext::dispatcher()) {}

protected:
    Ref<MoxMobileGame> createGame() override { return make<FixtureGame>(); }
};

}  // namespace

FixtureLevel::FixtureLevel(int levelNum)
    : ElementLevelScreen(
          levelNum, MoxCommonContext::sdkContext(),
          MoxCommonContext::retreive<IElementProgressionModel>(ContextObjects::ELEMENT_PROGRESSION_MODEL),
          achievementModel()) {
    _flyingSaucerPositions = {-100, 60, 300};
}

void FixtureLevel::init() {
    // The base class goes first, because `_player`, used below, is not set in this class.
    ElementLevelScreen::init();
    _scene = retreiveAsset<Clip>("scene");
    addChild(_scene);
    _player->setIdleAnimation(_scene->child("host"));
    // A wrong tap spoils the round without ending it: `_awaitsAnswer` stays true, and the flaw is
    // remembered until `initRound` resets it.
    _scene->child("wrong")->addEventListener(MouseEvent::CLICK, this, [this] {
        _isFaultless = false;
        roundAttempt(false);
    });
    // Ends the round with what the earlier taps left behind. "right" alone reports
    // `roundAttempt(true, true)`; "wrong" and then "right" reports `roundAttempt(false)` followed
    // by `roundAttempt(false, true)`.
    _scene->child("right")->addEventListener(MouseEvent::CLICK, this, [this] {
        _awaitsAnswer = false;
        roundAttempt(_isFaultless, true);
    });

    _progressGauge = make<AnimatedProgressGauge>(_scene->child("gauge"));
    _progressGauge->setFillIndex(currentGroup());
}

void FixtureLevel::start() {
    ElementLevelScreen::start();
    _progressGauge->updateGauge();
    // Sets both flags, so `awaitsAnswer` turns true only once the level has started, not after
    // `init`.
    initRound(currentGroup());
}

// The host speaks the same words whether the round was won or lost. Needs the scene, and so cannot
// be called before `init`.
Ref<Sequence> FixtureLevel::getEndOfRoundSequence(bool) {
    const std::vector<Ref<Sound>> voices{retreiveAsset<Sound>("voice")};
    return make<Sequence>(Sequence::Items{make<SpeakingClip>(_scene->child("host"), "talk", voices)});
}

Ref<toolkit::Button> FixtureApplication::createBackButton() {
    const auto button = QorApplication::createBackButton();
    button->setSize(100, 66);
    return button;
}

void FixtureApplication::start() {
    QorApplication::start();
    // Until here `player()` gives null.
    _player = make<FixturePlayer>();
    _player->setEdges(0);
    // Connected before the player is added, so a START raised while it is being added is not
    // missed.
    _player->addEventListener(GamePlayerEvent::START, this, &FixtureApplication::hideStillImage);
    // Index 0 puts the player behind the elements that are already there.
    addElementAt(_player, 0);
}

}  // namespace tidewheel::games::shared
