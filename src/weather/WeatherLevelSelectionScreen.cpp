/*
 * Runs the level selection: init lays out the artwork and buttons, start plays the spoken
 * introduction, and cues in it highlight the buttons in turn. The sequence player also drives the
 * idle glow: a sequence that starts stops the timer, and one that ends makes the buttons glow and
 * starts it again, as does the timer's own event. The table BUTTONS ties clip names, cues and
 * timings together. Both stopAll and destroy go through releasePlayer, which cuts the listeners,
 * the player and the timer.
 */
#include "weather/WeatherLevelSelectionScreen.h"

#include "appbase/component/sleep/ClipSleepUtils.h"
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "appbase/moxcommon/decorator/InterstitialDecorators.h"
#include "family/moxui/MoxUi.h"
#include "framework/shared/display/ButtonClip.h"
#include "framework/shared/display/GlowClip.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/sequence/SequencePlayer.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "stage/clip/Clip.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;
using namespace moxcommon;

namespace {

constexpr auto GLOW_LABEL = "overStop";
constexpr auto IDLE_LABEL = "idle";

struct ButtonTiming {
    const char* clip;
    const char* introCue;
    double highlightMs;
    int framesBeforeClick;  // time for the button's own voice
};

// The entry at index n belongs to level n + 1, and the loops over _lvl1Btn, _lvl2Btn and _lvl3Btn
// rely on that order.
constexpr std::array<ButtonTiming, 3> BUTTONS{{
    {"lvl1Btn", "hiliteBtn1", 1500, 50},
    {"lvl2Btn", "hiliteBtn2", 1000, 40},
    {"lvl3Btn", "hiliteBtn3", 1500, 50},
}};

}  // namespace

Ref<Sequence> SequenceBuilder_LS::getIntroSequence(Clip* clip) {
    // The opening line has no cue, so no button is highlighted until the second.
    return say(clip, {{"ZU_G2_LS_alllevels_a"},
                      {"ZU_G2_LS_alllevels_b", BUTTONS[0].introCue},
                      {"ZU_G2_LS_alllevels_c", BUTTONS[1].introCue},
                      {"ZU_G2_LS_alllevels_d", BUTTONS[2].introCue}});
}

Ref<Sequence> SequenceBuilder_LS::getLevelRollOverSequence(Clip* clip, int level) {
    if (level < 1 || level > int(BUTTONS.size()))
        return make<Sequence>();
    return sayOne(clip, QString("ZU_G2_LS_level%1_ro").arg(level));
}

void WeatherLevelSelectionScreen::init() {
    LevelSelectionScreen::init();
    const auto artwork = retreiveAsset<Clip>("levelSelect");
    if (!artwork)
        throw Error("The level selection's clip is missing");
    // The methods sleep and wakeup find the artwork again by this name.
    artwork->setName("levelSelect");
    addChild(artwork);
    createButtons(artwork);
    for (std::size_t index = 0; const auto& button : {_lvl1Btn, _lvl2Btn, _lvl3Btn})
        button->setTouchModeOverDuration(BUTTONS[index++].framesBeforeClick);

    _host = artwork->child("host");
    _host->setVisible(false);
    _player->setIdleAnimation(_host, "animIdle");
    _friends = make<AnimatedClip>(artwork->child("zumiFriends"));
    addSleepable(_friends);
    showLevelsTitle(artwork);
    // The timer is not started here; the end of the first sequence does that through glowButtons.
    _glowTimer->addEventListener(TimerEvent::TIMER, this, &WeatherLevelSelectionScreen::glowButtons);
}

void WeatherLevelSelectionScreen::start() {
    LevelSelectionScreen::start();
    // Listens before execute is called below, so that the introduction's own start and end are
    // heard.
    _player->addEventListener(SequencePlayerEvent::SEQUENCE_PLAYER_START, this,
                              &WeatherLevelSelectionScreen::stopGlowing);
    _player->addEventListener(SequencePlayerEvent::SEQUENCE_PLAYER_END, this,
                              &WeatherLevelSelectionScreen::glowButtons);
    _friends->playFrom(2);

    const auto intro = _sequenceBuilder->getIntroSequence(_host);
    intro->addEventListener(SequenceBuilder_LS::CUE, this, &WeatherLevelSelectionScreen::onIntroCue);
    _player->execute(intro, weakly(this, [this] { updateFirstVisitData(); }), {.useShield = false});
}

void WeatherLevelSelectionScreen::stopAll() {
    releasePlayer();
    SoundPlayer::stopAllChannels();
    _friends->stop();
    ScreenShield::show();
    LevelSelectionScreen::stopAll();
}

// The scenery rests too, or whatever covers it would be painted again at every frame.
void WeatherLevelSelectionScreen::sleep() {
    LevelSelectionScreen::sleep();
    component::ClipSleepUtils::sleepClip(child<Clip>("levelSelect"), {.recursive = true});
}

void WeatherLevelSelectionScreen::wakeup() {
    // In the reverse order of sleep: the artwork first, then the base class.
    component::ClipSleepUtils::wakeClip(child<Clip>("levelSelect"), {.recursive = true});
    LevelSelectionScreen::wakeup();
}

void WeatherLevelSelectionScreen::destroy() {
    releasePlayer();
    LevelSelectionScreen::destroy();
}

// The glow stops too, or it would take the highlight away from the next screen.
void WeatherLevelSelectionScreen::releasePlayer() {
    // Listeners go first, so that an end event sent while the player is destroyed could not start
    // the glow again. Since stopAll and destroy both come here, these steps may run twice on one
    // screen.
    _player->removeEventListeners(this);
    _player->destroy();
    stopGlowing();
}

Decorators WeatherLevelSelectionScreen::createDashboardDecorators() {
    Decorators decorators = LevelSelectionScreen::createDashboardDecorators();
    if (const auto advertiser = MoxCommonContext::retreive<IAdvertiserManager>(ContextObjects::ADVERTISER_MANAGER))
        decorators.push_back(make<MoxGameMenuAdvertiserShowInterstitialDecorator>(advertiser));
    return decorators;
}

void WeatherLevelSelectionScreen::onClickLevel(const ClipEvent& event) {
    stopGlowing();
    LevelSelectionScreen::onClickLevel(event);
}

void WeatherLevelSelectionScreen::onVoiceDelayOver(const ClipEvent& event) {
    moxui::moxUi().toggleComponents(false, {moxui::MoxUi::PROFILE_CHOOSER, moxui::MoxUi::PARENT_CENTER_BTN});
    const auto touched = std::find_if(BUTTONS.begin(), BUTTONS.end(),
                                      [&](const auto& button) { return event.mc()->name() == button.clip; });
    // The clip lvl2Btn is at index 1 and gives level 2, hence the voice "ZU_G2_LS_level2_ro". An
    // unknown clip leaves touched at the end, which gives level 4 and so an empty sequence.
    const int level = int(touched - BUTTONS.begin()) + 1;
    _player->execute(SequenceBuilder_LS::getLevelRollOverSequence(_host, level), {}, {.useShield = false});
}

void WeatherLevelSelectionScreen::onIntroCue(const SequenceEvent& event) {
    for (std::size_t index = 0; const auto& button : {_lvl1Btn, _lvl2Btn, _lvl3Btn}) {
        const ButtonTiming& timing = BUTTONS[index++];
        // The introduction takes its cue names from the same table, so hiliteBtn2 highlights the
        // second button, with a time of 1000 ms.
        if (event.cueHandlerClip()->cueName() == timing.introCue)
            make<GlowClip>(button->mc(), GLOW_LABEL, IDLE_LABEL, timing.highlightMs);
    }
}

void WeatherLevelSelectionScreen::glowButtons() {
    HighLightManager::setBlink({_lvl1Btn->mc(), _lvl2Btn->mc(), _lvl3Btn->mc()}, HighLightManager::GLOW_TYPE_GOTO_LABEL,
                               {.descriptor = {.glow = GLOW_LABEL, .idle = IDLE_LABEL}});
    // Begins the wait for the next glow, which a sequence that starts in the meantime cancels.
    _glowTimer->start();
}

}  // namespace tidewheel::games::zumi::weather
