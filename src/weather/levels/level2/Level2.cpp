/*
 * Runs rounds in which wrong items and decoys are dealt to two children and the garden, and taps
 * on them are counted until every wrong item is found. Between rounds, control passes through
 * events: the flash appears, the camera flashes, onFlashOn builds the next round out of sight, and
 * onTransitionEnd starts it. The end of the level takes the same path, and `_levelCompleted`
 * decides at both stops which of the two it is. The first round skips the path, being built in
 * init and started by introEnd.
 */
#include "weather/levels/level2/Level2.h"

#include "framework/cubbyhub/SDKUtils.h"
#include "framework/razover/ui/RazOverUi.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/display/ScreenShield.h"
#include "weather/levels/level2/SequenceBuilder_L2.h"
#include "weather/levels/level2/utils/factories/SeasonModelFactory.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;

namespace {

constexpr int EFFECTS = 3;
// The largest round deals 5 wrong items and 2 decoys, which is exactly the seven kinds in the urn;
// a bigger one would have to repeat a kind and so could overwrite an earlier deal.
constexpr int DECOYS = 2;

struct RoundSize {
    int wrongItems;
    int allowedErrors;
};

// By grade; 0 stands for a group beyond the nine.
constexpr std::array<RoundSize, 4> ROUND_SIZES{{{3, 2}, {3, 1}, {4, 1}, {5, 2}}};

}  // namespace

Level2::Level2()
    : WeatherLevel(2, make<SequenceBuilder_L2>()),
      _bodyPartsToDispatch({BodyPart::BOTTOM, BodyPart::FEET, BodyPart::HANDS, BodyPart::HEAD, BodyPart::TOP,
                            BodyPart::SMALL_OBJECT, BodyPart::BIG_OBJECT}) {}

int Level2::wrongItemsToChange() const {
    return ROUND_SIZES.at(std::size_t(getCurrentLevelId())).wrongItems;
}

int Level2::allowedErrors() const {
    return ROUND_SIZES.at(std::size_t(getCurrentLevelId())).allowedErrors;
}

void Level2::init() {
    WeatherLevel::init();
    _bgManager = make<SeasonView>(_scene->child("allBG"));
    _camera = make<Camera>(_scene->child("camera"));
    _flash = make<Flash>(_scene->child("flash"));
    addSleepables({_camera, _flash});
    // The three listeners chain the stages of a transition, each stage starting when the one
    // before reports.
    _flash->addEventListener(Flash::APPEAR_DONE, _camera.get(), &Camera::flash);
    _camera->addEventListener(Camera::FLASH_ON, this, &Level2::onFlashOn);
    _camera->addEventListener(Camera::FLASH_REMOVED, this, &Level2::onTransitionEnd);

    // This needs the background and the camera made above, as it sets up both.
    renderRound();
    _roundRenderedFromInit = true;
    _camera->appear();
}

void Level2::introEnd() {
    WeatherLevel::introEnd();
    startRound();
}

void Level2::initRound(int group) {
    WeatherLevel::initRound(group);
    // Stands before the test so that the count is cleared for the round built in init too.
    _answerClicked = 0;
    if (!_roundRenderedFromInit)
        renderRound();
}

void Level2::renderRound() {
    // The old characters must be destroyed before their Refs are replaced below; on the first call
    // there are none, and the null ones are skipped.
    stopJudgingTaps();
    _camera->resetButtons(wrongItemsToChange());
    _currentSeason = _seasonManager.pickRandomSeason();
    _bgManager->getRandomBackground(_currentSeason);
    _zumiChar = make<Character>(_scene->child("zumi"), SeasonModelFactory::getModel(_currentSeason));
    _nellChar = make<Character>(_scene->child("nell"), SeasonModelFactory::getModel(_currentSeason));
    _bgObjects = make<BgObject>(_scene, SeasonModelFactory::getBgModel(_currentSeason));
    dispatchParts();

    for (const Ref<Character>& character : {_zumiChar, _nellChar, _bgObjects}) {
        character->addEventListener(CharacterView::ANSWER_CLICK, this, &Level2::onAnswerClick);
        character->addEventListener(CharacterView::ERROR_CLICK, this, &Level2::onErrorClick);
        character->updateView();
    }
}

void Level2::dispatchParts() {
    _bodyPartsToDispatch.reset();
    // The turn passes only when a child receives something, so garden objects do not upset the
    // balance: five body parts are split three and two.
    bool isNellsTurn = Random::below(2) == 0;
    for (int dealt = 0; dealt < wrongItemsToChange() + DECOYS; ++dealt) {
        const QString kind = _bodyPartsToDispatch.pick();
        const bool isObject = kind == BodyPart::SMALL_OBJECT || kind == BodyPart::BIG_OBJECT;
        Character* receiver = isObject ? _bgObjects : isNellsTurn ? _nellChar : _zumiChar;
        if (!isObject)
            isNellsTurn = !isNellsTurn;

        // The first kinds drawn become the wrong items and the rest decoys: with 3 wrong items,
        // deals 0 to 2 are wrong, and 3 and 4 are decoys.
        const bool isWrongItem = dealt < wrongItemsToChange();
        cubbyhub::SDKUtils::trace((isWrongItem ? "wrong item type " : "decoy item type ") + kind);
        if (isWrongItem)
            receiver->setReplacableItem(kind, currentGroup());
        else
            receiver->setDecoyItem(kind);
    }
}

void Level2::startRound() {
    // In the first round init has already made the camera appear. Clearing the flag here lets
    // every later initRound render its own round.
    if (!std::exchange(_roundRenderedFromInit, false))
        _camera->appear();
    _player->execute(SequenceBuilder_L2::getSeasonIntroMessage(_tango, _currentSeason));
    _razOverUi->setVisible(true);
}

void Level2::stopJudgingTaps() {
    for (const Ref<Character>& character : {_zumiChar, _nellChar, _bgObjects}) {
        if (character)
            character->destroy();
    }
}

void Level2::onAnswerClick() {
    // The count is raised first, so the camera gets 1 for the first answer.
    _camera->highliteBtnAfterAnswer(++_answerClicked);
    playEffect("good_sfx", EFFECTS);
    // With 3 wrong items, the first two answers are reported as good but unfinished, and the third
    // ends the round.
    if (_answerClicked < wrongItemsToChange()) {
        roundAttempt(true, false);
        return;
    }
    // The shield is down during a reward, and taps then would be filed as errors of the next round.
    stopJudgingTaps();
    // Finding everything is not enough to win: the round still fails if there were more errors
    // than allowed.
    roundAttempt(validateRound(), true);
}

void Level2::onErrorClick() {
    ++_nbErrors;
    playEffect("bad_sfx", EFFECTS);
    roundAttempt(false, false);
}

// The viewfinder, then the flash, behind which the next round is built, then the print.
void Level2::playRoundTransition() {
    ScreenShield::show();
    _razOverUi->setVisible(false);
    _flash->appear();
}

void Level2::onFlashOn() {
    // When the level is over, the finished scene is left as it is behind the flash.
    if (!_levelCompleted)
        initRound(currentGroup());
}

void Level2::onTransitionEnd() {
    if (_levelCompleted) {
        // The base must be named here: the override below would start the transition again, and
        // that would lead back here without end.
        WeatherLevel::playEndOfLevelSequence();
        return;
    }
    // Taps were shielded when the transition began, and are let through only once the new round is
    // in view.
    ScreenShield::hide();
    startRound();
}

// Unlike the base, this leaves `_levelCompleted` for the transition to read.
void Level2::onGaugeZoomComplete() {
    if (_levelCompleted)
        playEndOfLevelSequence();
    else
        playNextRoundSequence();
}

void Level2::playEndOfLevelSequence() {
    // Set before the transition, because onFlashOn and onTransitionEnd read it later to tell the
    // end of the level from a next round.
    _levelCompleted = true;
    playRoundTransition();
}

void Level2::onIntroCue(const QString& cueName) {
    if (cueName == SequenceBuilder_L2::CUE_ALL)
        blinkChildren({"nell", "zumi", "obj1", "obj2"}, 1000);
    else if (cueName == SequenceBuilder_L2::CUE_CAMERA)
        blinkCameraButtons();
    else if (cueName == SequenceBuilder_L2::CUE_TANGO)
        highliteMrTango();
}

void Level2::onHelpCue() {
    if (_currentLoopId == "l2_hint1")
        blinkChildren({"zumi", "nell"}, 5000);
    else if (_currentLoopId == "l2_hint2")
        blinkCameraButtons();
    else if (_currentLoopId == "l2_hint3")
        blinkChildren({"nell", "zumi", "obj1", "obj2"}, 0);
}

// Looks the clips up in the scene by name, so it does not depend on the Character objects, which
// change every round.
void Level2::blinkChildren(std::initializer_list<const char*> names, double startDelay) {
    HighLightManager::Objects clips;
    for (const char* name : names)
        clips.emplace_back(_scene->child(name));
    HighLightManager::setColorBlink(clips, startDelay);
}

void Level2::blinkCameraButtons() {
    const HighLightManager::Objects buttons(_camera->buttons().begin(), _camera->buttons().end());
    HighLightManager::setBlink(buttons, HighLightManager::GLOW_TYPE_NORMAL, {.startDelay = 1500});
}

void Level2::destroy() {
    // The characters were not among the sleepables registered in init, so they are destroyed here,
    // before the base tears down the level.
    stopJudgingTaps();
    WeatherLevel::destroy();
}

}  // namespace tidewheel::games::zumi::weather
