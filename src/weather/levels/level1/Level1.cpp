/*
 * Runs the photo game on top of the shared level flow. Each round chooses a difficulty by group,
 * deals its photos into shuffled holders and speaks a clue. Photos judge their own taps and report
 * back by events; a good answer leads to a count of what is left, to the next clue, or to the end
 * of the round. A correct tap raises the shield inside Picture, and speak() lowers it again, so a
 * path that should let the child go on must end in speech.
 */
#include "weather/levels/level1/Level1.h"

#include "framework/shared/display/FilterBitmapDrawer.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/display/Utility.h"
#include "weather/levels/level1/SequenceBuilder_L1.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;

namespace {

constexpr int EFFECTS = 1;
constexpr int LAST_EASY_GROUP = 3;
constexpr int LAST_MEDIUM_GROUP = 6;
constexpr int HOLDER_COUNT = 5;

Ref<BaseDifficulty> difficultyOf(int group, PictureStock* stock) {
    // Both limits are inclusive: group 3 is still Difficulty1, groups 4 to 6 are Difficulty2, and
    // 7 onwards is Difficulty3.
    if (group <= LAST_EASY_GROUP)
        return make<Difficulty1>(stock);
    if (group <= LAST_MEDIUM_GROUP)
        return make<Difficulty2>(stock);
    return make<Difficulty3>(stock);
}

Clip* holder(const Clip& scene, int number) {
    return scene.child(QString("_photo%1").arg(number));
}

}  // namespace

Level1::Level1() : WeatherLevel(1, make<SequenceBuilder_L1>()) {}

void Level1::init() {
    WeatherLevel::init();
    _nell = _scene->child("mcNell");
    Clip* micro = _scene->child("mcMicro");
    _btnMicro = make<MicroButtonClip>(micro);
    addSleepable(_btnMicro);
    cleanPictureHolders();

    if (_isPhone) {
        Clip* comet = _scene->child("comet");
        // On a phone the comet rests on its last frame until playEndRoundAnim() plays it, and Nell
        // and the microphone start out of view for bringInNell() to fetch.
        comet->gotoAndStop(comet->totalFrames());
        _nell->setScale(0);
        micro->setY(micro->y() - micro->height());
    }
    // The whole stock is subscribed once here, so rounds that reuse a photo do not add a second
    // listener.
    for (const Ref<Picture>& picture : _stock->allPictures()) {
        picture->addEventListener(Picture::GOOD_ANSWER_EVENT, this, &Level1::onGoodAnswer);
        picture->addEventListener(Picture::BAD_ANSWER_EVENT, this, &Level1::onBadAnswer);
    }
}

void Level1::addListeners() {
    WeatherLevel::addListeners();
    _btnMicro->addEventListener(ClipEvent::CLICK, this, &Level1::onMicroClick);
}

void Level1::start() {
    WeatherLevel::start();
    if (!_isPhone)
        loopIdle(_nell);
}

void Level1::introEnd() {
    WeatherLevel::introEnd();
    // initRound() stays silent during the first round because the intro is about to play, so that
    // round's clue is spoken here. Clearing _firstRound afterwards lets later rounds speak theirs
    // directly.
    playClue();
    _firstRound = false;
}

void Level1::initRound(int group) {
    WeatherLevel::initRound(group);
    _numberGuessed = 0;
    // The limit itself still passes: with 2, two errors succeed and the third fails the round.
    _nbMaxErrors = group == LAST_EASY_GROUP ? 1 : 2;

    cleanPictureHolders();
    _currentDifficulty = difficultyOf(group, _stock);
    // The difficulty must have created its round before the next line, which reads the photos from
    // it.
    _currentDifficulty->create();
    putPictureInHolders(group);

    if (!_firstRound)
        playClue();
    else if (_isPhone)
        bringInNell();
}

std::vector<Ref<Clip>> Level1::holdersOf(int group) const {
    std::vector<Ref<Clip>> holders;
    // Up to group 3 the board uses three holders, later four; holder 5 serves the small board
    // alone.
    for (const int number : group <= LAST_EASY_GROUP ? std::vector{3, 4, 5} : std::vector{1, 2, 3, 4})
        holders.emplace_back(holder(*_scene, number));
    return holders;
}

const Pictures& Level1::roundPictures() const {
    // The shared empty list lets sleep() and wakeup() run before a first round exists.
    static const Pictures none;
    return _currentDifficulty ? _currentDifficulty->roundPictures() : none;
}

void Level1::cleanPictureHolders() {
    for (int number = 1; number <= HOLDER_COUNT; ++number) {
        holder(*_scene, number)->setVisible(false);
        // The placeholder's first child belongs to the scene and stays; the bitmap that
        // createAndShow() added after it is removed.
        Utility::removeAllChildrenExceptFirst(holder(*_scene, number)->child("containerPicture.placeholder"));
    }
}

void Level1::putPictureInHolders(int group) {
    std::vector<Ref<Clip>> holders = holdersOf(group);
    Random::shuffle(holders);
    // Holders are handed out in shuffled order, one per photo, with no check for the end, so a
    // round must not have more photos than holdersOf() returns. Holders left over stay invisible.
    for (auto next = holders.begin(); const Ref<Picture>& picture : roundPictures()) {
        Clip* container = *next++;
        container->setVisible(true);
        container->gotoAndStop("appear");
        // The photo draws into its container, so this comes before createAndShow().
        picture->setContainer(container);
        picture->createAndShow(_isPhone);
    }
}

void Level1::bringInNell() {
    Clip* micro = _btnMicro->mc();
    Tween::to(_nell, 0.8s).scale(0.66).ease(Ease::OutBack);
    // Adds back the height that init() subtracted, so it may run only once per level; _firstRound
    // sees to that.
    Tween::to(micro, 0.4s).y(micro->y() + micro->height());
    Tween::delayedCall(_nell.get(), 2.3s, &Clip::play);
}

// The child may answer while it speaks.
void Level1::speak(Ref<Sequence> sequence) {
    _currentSequence = std::move(sequence);
    // Playing without a shield, and lowering one that is already up, keeps the photos open to taps
    // during the voice.
    _player->execute(_currentSequence, {}, {.useShield = false, .stopIdle = false});
    ScreenShield::hide();
}

void Level1::playClue() {
    const QString clue = PictureCriteria::PICTURE_CLUE_ASSET[_currentDifficulty->currentClue()];
    // Two lines without a speaker on screen: the difficulty's lead-in, then the asset looked up
    // for the current clue.
    speak(SequenceBuilder_L1::getClueSequence(_dummy, _currentDifficulty->getClueSpeech(), clue));
}

void Level1::onMicroClick() {
    // The microphone can be reached during a reward, when there is no photo left to ask for; and right after a hint
    // it would cut in with the clue at once.
    if (!_isCelebrating && !_player->playBackBlocked())
        playClue();
}

void Level1::onGoodAnswer() {
    // Cuts off a clue or count that is still being spoken, so that it does not run into the next
    // voice.
    _player->stop();
    playEffect("ZU_G2_L1_image_selected", EFFECTS);
    ++_numberGuessed;

    // Tested before the count, because the round's last photo asks for no further clue. The shield
    // raised by the tap stays up through the closing animation.
    if (_currentDifficulty->isRoundFinished()) {
        _currentDifficulty->hideInvalidPictures();
        afterPicturesLeave(&Level1::playEndRoundAnim);
        return;
    }

    roundAttempt(true, false);
    // If a clue fits two photos, the first tap leaves 1 and says so; the second leaves 0, resets
    // the count and moves to the next clue.
    if (const int remaining = _currentDifficulty->getNumberOfPicToGuess() - _numberGuessed; remaining > 0) {
        speak(SequenceBuilder_L1::getCorrectClue(_dummy, remaining));
        return;
    }
    _numberGuessed = 0;
    _currentDifficulty->nextStep();
    afterPicturesLeave(&Level1::hideBordersAndPlayClue);
}

void Level1::onBadAnswer() {
    _player->stop();
    playEffect("ZU_G2_L1_image_disabled", EFFECTS);
    ++_nbErrors;
    roundAttempt(false, false);
}

void Level1::afterPicturesLeave(void (Level1::*next)()) {
    // The next step waits for the length of this effect, and is dropped if the level is left
    // meanwhile.
    playEffect("ZU_G2_L1_image_disapear", EFFECTS, weakly(this, next));
}

void Level1::hideBordersAndPlayClue() {
    // The photos that still fit are made ready again before the clue, because speak() opens the
    // board to taps.
    _currentDifficulty->setUnselectedValidPictures();
    playClue();
}

void Level1::playEndRoundAnim() {
    if (_isPhone)
        _scene->child("comet")->gotoAndPlay(2);
    // The end of this animation, in Picture::onFitAnimEnd(), is what reports the round as
    // finished.
    _currentDifficulty->rightPicture()->playPictureFitAnim();
}

void Level1::playRoundTransition() {
    // The shared transition moves on within its own call, so the old round is cleaned up before
    // it.
    _currentDifficulty->clean();
    WeatherLevel::playRoundTransition();
}

void Level1::onGroupComplete(const Outcome& event) {
    cleanPictureHolders();
    WeatherLevel::onGroupComplete(event);
}

void Level1::onIntroCue(const QString& cueName) {
    if (cueName == SequenceBuilder_L1::CUE_PICTURES)
        highLightPictures();
    else if (cueName == SequenceBuilder_L1::CUE_MICRO)
        highLightMicro(1400);
    else if (cueName == SequenceBuilder_L1::CUE_TANGO)
        highliteMrTango();
}

void Level1::onHelpCue() {
    if (_currentLoopId == "l1_hint1")
        highLightPictures();
    else if (_currentLoopId == "l1_hint2")
        highLightMicro(0);
}

void Level1::highLightPictures() {
    // A photo that has been greyed keeps its filter, or it would look as if it took taps again.
    HighLightManager::Objects holders;
    for (const Ref<Picture>& picture : roundPictures()) {
        if (!picture->isGrey())
            holders.emplace_back(picture->container());
    }
    // Eight ticks of 350 take 2800, so the blinking is over before the clearing at 5000.
    HighLightManager::setBlink(holders, HighLightManager::GLOW_TYPE_NORMAL, {.tickInterval = 350, .tickCount = 8});
    timer::setManagedTimeout(FilterBitmapDrawer::clearAll, 5000);
}

void Level1::highLightMicro(double startDelay) {
    HighLightManager::setBlink({_btnMicro->mc()}, HighLightManager::GLOW_TYPE_NORMAL, {.startDelay = startDelay});
}

void Level1::sleep() {
    std::ranges::for_each(roundPictures(), &Picture::sleep);
    WeatherLevel::sleep();
}

void Level1::wakeup() {
    std::ranges::for_each(roundPictures(), &Picture::wakeup);
    WeatherLevel::wakeup();
}

void Level1::destroy() {
    WeatherLevel::destroy();
    // Covers the whole stock and not just the current round, since photos of earlier rounds may
    // still hold a container.
    std::ranges::for_each(_stock->allPictures(), &Picture::destroy);
}

}  // namespace tidewheel::games::zumi::weather
