/*
 * Carries the flow that the games have in common. init() builds the scene, start() prepares the
 * first round and plays the intro, and introEnd() hands over to the game. Hints load on a tap on
 * the host and are spoken only if nothing else holds the voice by then. Effects run their
 * follow-up by timer, and one that falls due during sleep is kept until wakeup(). Leaving or
 * destroying the level sets _isLeft, which stops late hints and follow-ups.
 */
#include "weather/levels/WeatherLevel.h"

#include "appbase/common/device/DeviceManager.h"
#include "appbase/component/sleep/ClipSleepUtils.h"
#include "appbase/moxcommon/context/ContextObjects.h"
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "core/io/Files.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/display/ProgressGauge.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "sdk/context/SDKContext.h"
#include "stage/clip/ClipLibrary.h"
#include "stage/display/Stage.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;
using component::ClipSleepUtils;
using moxcommon::ContextObjects;
using moxcommon::MoxCommonContext;

namespace {

constexpr auto HOST_IDLE = "animIdle";
constexpr auto SHARED_CLIPS = "clips/level.clip";

// A weak reference, so this slot does not keep a finished level alive.
Immortal<Weak<WeatherLevel>> current;

bool isPhone() {
    const auto devices = MoxCommonContext::retreive<app::common::DeviceManager>(ContextObjects::DEVICE_MANAGER);
    // Without a device manager the level counts as not being on a phone, and init() takes the
    // larger scene.
    return devices && devices->isPhone();
}

}  // namespace

Ref<WeatherLevel> WeatherLevel::instance() {
    return current->lock();
}

WeatherLevel::WeatherLevel(int levelNum, Ref<WeatherSequenceBuilder> builder)
    : ElementLevelScreen(
          levelNum, MoxCommonContext::sdkContext(),
          MoxCommonContext::retreive<IElementProgressionModel>(ContextObjects::ELEMENT_PROGRESSION_MODEL),
          MoxCommonContext::retreive<moxcommon::IAchievementModel>(ContextObjects::ACHIEVEMENT_MODEL)),
      _sequenceManager(std::move(builder)), _isPhone(isPhone()) {
    // A level built while another is still alive does not displace it; destroy() frees the slot.
    if (current->expired())
        *current = this;
    // Level numbers begin at 1 and indices at 0, so level 1 has index 0.
    _currentLevelIndex = levelNum - 1;
    _flyingSaucerPositions = {-100, 60, 300};
}

void WeatherLevel::init() {
    ElementLevelScreen::init();
    _scene = retreiveAsset<Clip>(_isPhone ? "level_iPhone" : "level");
    // Everything after this line reads from the scene, so a missing one ends init() here, and
    // destroy() must cope with members that were not set.
    if (!_scene)
        throw Error(QString("The scene of level %1 is missing").arg(level()));
    addChild(_scene);
    _scene->addEventListener(RetroEvent::GOOD, this, &WeatherLevel::onRetroGood);
    _tango = _scene->child("btnHelp");
    _dummy = _scene->find("dummy");
    _helpLoop = make<SequencesAssetLoop>(level(), SequencesAssetLoop::HELP);

    _progressGauge = make<AnimatedProgressGauge>(_scene->child("gauge"));
    _progressGauge->setIsFilled(_isGameFinished);
    _progressGauge->setFillIndex(currentGroup());
    _progressGauge->setCursorIndex(currentGroup());
}

void WeatherLevel::start() {
    ElementLevelScreen::start();
    _progressGauge->updateGauge();
    addListeners();
    addSleepablesItems();
    // The round is set up before the intro is played, so the intro can point at things that are
    // already on the board.
    initRound(currentGroup());

    _currentSequence = _sequenceManager->getIntroSequence(_tango);
    // The sequence sends the same CUE for each marked line, so the handler tells them apart by the
    // cue name of the clip that is speaking.
    _currentSequence->addEventListener(WeatherSequenceBuilder::CUE, this, [this](const SequenceEvent& cue) {
        onIntroCue(cue.cueHandlerClip()->cueName());
    });
    _player->setIdleAnimation(_tango, HOST_IDLE);
    _player->execute(_currentSequence, weakly(this, &WeatherLevel::introEnd), {.skippable = true});
}

void WeatherLevel::addListeners() {
    _tango->addEventListener(MouseEvent::CLICK, this, &WeatherLevel::onBtnHelpClick);
    _helpLoop->addEventListener(SequencesAssetLoop::LOAD_COMPLETED, this, &WeatherLevel::onHintLoaded);
}

void WeatherLevel::introEnd() {
    updateFirstVisitData();
}

void WeatherLevel::initRound(int) {
    _nbErrors = 0;
    _isCelebrating = false;
}

void WeatherLevel::showMoxReward() {
    _isCelebrating = true;
    // The flag is raised first, so the help button is already ignored while the reward is being
    // shown; initRound() lowers it.
    ElementLevelScreen::showMoxReward();
}

void WeatherLevel::onBtnHelpClick() {
    // A hint blocks every other voice, so one begun now would swallow the next round's question.
    if (!_isCelebrating)
        _helpLoop->loadAssets();
}

void WeatherLevel::onHintLoaded() {
    // A voice that began while the hint was loading may be one that the level's flow waits for.
    if (_isLeft || ScreenShield::isUp())
        return;
    const Ref<Sequence> hint = _helpLoop->getSequence(_tango);
    if (_player->playBackBlocked())
        return;
    _currentSequence = hint;
    // onHelpCue() tells hints apart by this id, so it has to be set before the hint starts to
    // play.
    _currentLoopId = _helpLoop->sequenceAssetId();
    hint->addEventListener(WeatherSequenceBuilder::CUE, this, &WeatherLevel::onHelpCue);
    _player->execute(hint, weakly(this, &WeatherLevel::onHelpRoDone), {.skippable = true});
    _player->disableRollOverOnSequenceEnd();
}

void WeatherLevel::onHelpRoDone() {
    _player->setIdleAnimation(_tango, HOST_IDLE);
    _player->executeIdleAnimation();
}

void WeatherLevel::highliteMrTango() {
    HighLightManager::setBlink({_tango}, HighLightManager::GLOW_TYPE_NORMAL, {.startDelay = 1500});
}

void WeatherLevel::loopIdle(Clip* character) {
    const auto animation = make<CueHandlerClip>(character, "idle");
    // Each END executes the clip again, which makes the single segment a loop.
    animation->addEventListener(CueEvent::END, animation.get(), &CueHandlerClip::execute);
    addSleepable(animation);
    animation->execute();
}

void WeatherLevel::onRetroGood(const RetroEvent& event) {
    if (!stage() || !event.mouseEvent())
        return;
    // The sparkle is created at the first good answer and then reused. It sits on the stage rather
    // than in the scene, so destroy() has to remove it separately.
    if (!_retroGood) {
        _retroGood = ClipLibrary::load(Files::localPath(SHARED_CLIPS)).create("RetroGood");
        _retroGood->setName("retroGood");
        // Without these two lines the sparkle, lying on top of the board, would take the taps
        // meant for what is under it.
        _retroGood->setMouseEnabled(false);
        _retroGood->setMouseChildren(false);
        stage()->addChild(_retroGood);
    }
    _retroGood->setPosition(event.mouseEvent()->stagePosition());
    // Starting from frame 1 restarts a sparkle that is still running from the previous answer.
    _retroGood->gotoAndPlay(1);
}

void WeatherLevel::playEffect(const QString& id, int channel, std::function<void()> onDone, double volume) {
    const Ref<Sound> sound = GameAssetsProxy::getAssetSound(id);
    SoundPlayer::playSFX(sound, channel, volume);
    if (!onDone)
        return;
    // The wait goes by the clock, because a channel says nothing of a sound that fails or is replaced.
    timer::setManagedTimeout(weakly(this, [this, onDone] { afterEffect(onDone); }), sound ? sound->length() : 0);
}

void WeatherLevel::afterEffect(const std::function<void()>& onDone) {
    // Sleep is checked before leaving, so a callback may be queued for a level already left; it is
    // dropped when wakeup() passes it through here again.
    if (_isSleeping)
        _dueAtWakeup.push_back(onDone);
    else if (!_isLeft)
        onDone();
}

void WeatherLevel::playRoundTransition() {
    // No animation is played between rounds: the shield goes up and the next step follows in the
    // same call.
    ScreenShield::show();
    onTransitionEnd();
}

void WeatherLevel::playRewardAnimation() {
    ScreenShield::show();
    ElementLevelScreen::playRewardAnimation();
}

void WeatherLevel::onGoingBack() {
    _isLeft = true;
    ElementLevelScreen::onGoingBack();
}

void WeatherLevel::sleep() {
    _isSleeping = true;
    ElementLevelScreen::sleep();
    ClipSleepUtils::sleepClip(_retroGood);
    ClipSleepUtils::sleepClip(_tango);
}

void WeatherLevel::wakeup() {
    // This has to be cleared before the loop below, or afterEffect() would put each callback back
    // in the queue.
    _isSleeping = false;
    ElementLevelScreen::wakeup();
    ClipSleepUtils::wakeClip(_retroGood);
    ClipSleepUtils::wakeClip(_tango);
    // The list is emptied before the callbacks run, so one that queues another does not change the
    // list being walked.
    for (const auto& onDone : std::exchange(_dueAtWakeup, {}))
        afterEffect(onDone);
}

void WeatherLevel::destroy() {
    _isLeft = true;
    // Callbacks still waiting for a wakeup are discarded, never run.
    _dueAtWakeup.clear();
    ElementLevelScreen::destroy();
    if (const Ref<Clip> sparkle = std::move(_retroGood))
        sparkle->removeFromParent();
    if (const auto helpLoop = std::move(_helpLoop))
        helpLoop->destroy();
    // A level whose init() failed may lack either.
    for (const Ref<Clip>& clip : {_scene, _tango}) {
        if (clip)
            clip->removeEventListeners(this);
    }
    _currentSequence.reset();
    // The slot is cleared only if it is this level's, so a level that never held it cannot
    // unregister the one that does.
    if (current->refersTo(this))
        current->reset();
}

}  // namespace tidewheel::games::zumi::weather
