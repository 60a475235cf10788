/*
 * Runs the covering animation and lets one flag decide when it ends. As a pass starts,
 * BasicPreloader sends PRELOADER_LOOPING; PreloaderManager asks whether the next screen is ready
 * and answers through setPlayOutro(), and the end of that pass reads the flag to jump back or run
 * on into the outro. finish() then sends PRELOADER_DONE, on which the manager hides the preloader
 * and clears the flag for the next change. Without a clip a timer sends the same two events, so
 * the manager needs no special case.
 */
#include "framework/shared/screens/BasicPreloader.h"

#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/loading/GameAssetsUtils.h"

namespace tidewheel::games::shared {
namespace {

constexpr auto CLIP_NAME = "preloader";
constexpr int LOOP_CHANNEL = 2;
constexpr double LOOP_SOUND_DELAY = 300;
constexpr double PASS_WITHOUT_CLIP = 100;

void playWipeSound(const QString& id) {
    SoundPlayer::playSFX(GameAssetsProxy::getAssetSound(id), 3, 1.2);
}

}  // namespace

GameAssets BasicPreloader::getMandatoryAssets() const {
    return GameAssetsUtils::mandatoryAssetsOf(dataSections("preloader"));
}

void BasicPreloader::init() {
    const auto artwork = GameAssetsProxy::getAssetMC(CLIP_NAME);
    Clip* animation = artwork ? artwork->find(CLIP_NAME) : nullptr;
    if (!animation)
        return cubbyhub::SDKUtils::reportError("[BasicPreloader] no clip: screens will change without an animation");
    artwork->setCacheAsBitmap(_cachesClip);
    addChild(artwork);

    _preloadMC = make<CueHandlerClip>(animation, 2);
    for (const auto cue : {CueEvent::LOOP_START, CueEvent::LOOP_END, CueEvent::END})
        _preloadMC->addEventListener(cue, this, &BasicPreloader::cueHandler);
    addSleepable(_preloadMC);
}

void BasicPreloader::start() {
    // Recorded only while no quality is held: a second start() before finish() would take Low for
    // the original. Off the stage the quality is left alone, so showPreloader() adds the preloader
    // to its layer before it calls this.
    if (stage() && !_originalStageQuality) {
        _originalStageQuality = stage()->quality();
        stage()->setQuality(StageQuality::Low);
    }
    if (_preloadMC)
        _preloadMC->execute();
    else
        loopWithoutClip();
    playWipeSound(PRELOADER_ENTER_SOUND_ID);
}

void BasicPreloader::stop() {
    if (_preloadMC)
        _preloadMC->stopAt(1);
}

void BasicPreloader::destroy() {
    destroyLoopSound();
    cubbyhub::SDKUtils::trace("[BasicPreloader] destroy()");
    stop();
    _preloadMC = nullptr;
    Screen::destroy();
}

void BasicPreloader::cueHandler(const CueEvent& event) {
    if (event.type() == CueEvent::LOOP_START) {
        // The jump back goes to this frame, past the entry.
        _targetLoopFrame = preloaderMC()->currentFrame();
        dispatchEvent(GameEvent(GameEvent::PRELOADER_LOOPING));
        startCenterSound();
    } else if (event.type() == CueEvent::END) {
        finish();
    } else if (_playOutro) {
        // The clip is not redirected here, so it plays on through the outro to END.
        destroyLoopSound();
        playWipeSound(PRELOADER_EXIT_SOUND_ID);
    } else {
        preloaderMC()->gotoAndPlay(_targetLoopFrame);
    }
}

void BasicPreloader::startCenterSound() {
    destroyLoopSound();
    const auto sound = GameAssetsProxy::getAssetSound(PRELOADER_LOOP_SOUND_ID);
    if (!sound)
        return;
    _loopSoundComponent = SoundPlayer::getSoundComponent(sound, LOOP_CHANNEL);
    // The callback holds its own channel and sound, and destroyLoopSound() clears the timer, so a
    // loop stopped during the delay does not start late.
    _loopSoundDelay =
        timer::setManagedTimeout([channel = _loopSoundComponent, sound] { channel->playSFX(sound); }, LOOP_SOUND_DELAY);
}

void BasicPreloader::destroyLoopSound() {
    if (const auto channel = std::exchange(_loopSoundComponent, nullptr)) {
        _loopSoundDelay->clearTimeout();
        channel->stop();
    }
}

void BasicPreloader::finish() {
    if (const auto quality = std::exchange(_originalStageQuality, std::nullopt); quality && stage())
        stage()->setQuality(*quality);
    dispatchEvent(GameEvent(GameEvent::PRELOADER_DONE));
}

// A damaged preloader must not keep the child out of the game.
void BasicPreloader::loopWithoutClip() {
    // The flag read here was set in the pass before. With the next screen ready at once, the first
    // pass, at 100, swaps the screens and the second, at 200, finishes.
    const auto pass = [this] {
        if (_playOutro)
            return finish();
        dispatchEvent(GameEvent(GameEvent::PRELOADER_LOOPING));
        loopWithoutClip();
    };
    timer::setManagedTimeout(weakly(this, pass), PASS_WITHOUT_CLIP);
}

PreloaderManager::PreloaderManager(Ref<BasicPreloader> preloader, Ref<Sprite> layer,
                                   std::function<bool()> isNextScreenReady)
    : _preloader(std::move(preloader)), _layer(std::move(layer)), _isNextScreenReady(std::move(isNextScreenReady)) {
    _preloader->init();
}

void PreloaderManager::showPreloader() {
    dispatchEvent(GameEvent(GameEvent::PRELOADER_START));
    _preloader->addEventListener(GameEvent::PRELOADER_LOOPING, this, &PreloaderManager::onLooping);
    _preloader->addEventListener(GameEvent::PRELOADER_DONE, this, &PreloaderManager::onDone);
    _layer->addChild(_preloader);
    ScreenShield::setScreen(_layer);
    ScreenShield::show();
    _preloader->start();
}

void PreloaderManager::hidePreloader() {
    _preloader->removeEventListeners(this);
    _layer->removeChildren();
    _preloader->setPlayOutro(false);
    _preloader->stop();
}

void PreloaderManager::onLooping() {
    // Asked once and kept, so a listener that changes the readiness during the swap cannot hold
    // back the outro.
    const bool isReady = _isNextScreenReady();
    if (isReady)
        dispatchEvent(GameEvent(GameEvent::SWAP_SCREEN));
    _preloader->setPlayOutro(isReady);
}

void PreloaderManager::onDone() {
    // Hidden before the event goes out, so that a listener may call showPreloader() again without
    // having its work undone here.
    hidePreloader();
    dispatchEvent(GameEvent(GameEvent::PRELOADER_DONE));
}

}  // namespace tidewheel::games::shared
