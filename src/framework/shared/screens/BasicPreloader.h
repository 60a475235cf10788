#pragma once

// The animation that covers a change of screens: an entry, a loop, and an outro. It sends GameEvent::PRELOADER_LOOPING
// at the start of every pass of the loop, and PRELOADER_DONE after the outro.

#include "appbase/timer/ManagedTimer.h"
#include "framework/shared/screens/Screen.h"
#include "framework/shared/sequence/CueHandlerClip.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "stage/display/Stage.h"

namespace tidewheel::games::shared {

class BasicPreloader : public Screen {
public:
    static constexpr auto PRELOADER_ENTER_SOUND_ID = "preloader_enter";
    static constexpr auto PRELOADER_LOOP_SOUND_ID = "preloader_loop";
    static constexpr auto PRELOADER_EXIT_SOUND_ID = "preloader_exit";

    explicit BasicPreloader(bool cacheAsBitmap = false) : _cachesClip(cacheAsBitmap) {}

    GameAssets getMandatoryAssets() const override;
    void init() override;
    void start() override;
    void stop();
    void destroy() override;

    // Whether the present pass of the loop is the last.
    void setPlayOutro(bool playOutro) { _playOutro = playOutro; }
    // Null when the preloader's clip could not be loaded.
    Clip* preloaderMC() const { return _preloadMC ? _preloadMC->mc() : nullptr; }
    bool isPreloaderOnStage() const { return parent() != nullptr; }

protected:
    virtual void cueHandler(const CueEvent& event);
    virtual void startCenterSound();
    virtual void destroyLoopSound();

private:
    void finish();
    void loopWithoutClip();

    Ref<CueHandlerClip> _preloadMC;
    int _targetLoopFrame = 1;
    bool _playOutro = false;
    bool _cachesClip;
    std::optional<StageQuality> _originalStageQuality;
    Ref<SoundComponent> _loopSoundComponent;
    Ref<timer::ManagedTimeoutTimer> _loopSoundDelay;
};

// Shows and hides the preloader, and decides when the screens are swapped under it. Sends the GameEvents
// PRELOADER_START, SWAP_SCREEN at the first pass of the loop that finds the next screen ready, and PRELOADER_DONE.
class PreloaderManager : public EventDispatcher {
public:
    // Initialises the preloader.
    PreloaderManager(Ref<BasicPreloader> preloader, Ref<Sprite> layer, std::function<bool()> isNextScreenReady);

    void showPreloader();
    void hidePreloader();
    void sleep() { _preloader->sleep(); }
    void wakeup() { _preloader->wakeup(); }
    // Leaves the preloader itself to its owner.
    void destroy() { _preloader->removeEventListeners(this); }

private:
    void onLooping();
    void onDone();

    Ref<BasicPreloader> _preloader;
    Ref<Sprite> _layer;
    std::function<bool()> _isNextScreenReady;
};

}  // namespace tidewheel::games::shared
