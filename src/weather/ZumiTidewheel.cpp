/*
 * Runs the application from launch to game. Construction enters the "splash" state, and
 * initializeUi() starts the family layer, whose completion event ends the splash. When the state
 * becomes GAME_SCREEN, a game player is created under the still picture, which goes once the
 * player reports its start.
 */
#include "weather/ZumiTidewheel.h"

#include "appbase/common/device/DeviceManager.h"
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "appbase/moxcommon/splashscreen/AnimatedSplashScreen.h"
#include "core/io/TextBundles.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "framework/razover/achievement/AchievementModel.h"
#include "weather/WeatherGame.h"

namespace tidewheel::games::zumi::weather {

using namespace moxcommon;

QString AppSplashScreen::pictureFor(const QString& locale) {
    // French alone has its own picture; every other locale falls back to the English one.
    return locale == "fr_FR" ? "pictures/splash_fr_FR.png" : "pictures/splash_en_US.png";
}

QString AppSplashScreen::getImageClass(toolkit::AspectRatio, int, double) {
    return pictureFor(TextBundles::locale());
}

void AppSplashScreen::prepareSplashScreen() {
    MoxSplashScreen::prepareSplashScreen();
    AnimatedSplashScreen::setImage(splashImage());
}

bool ZumiTidewheelMain::isAppStore() const {
    return TIDEWHEEL_STORE_BUILD;
}

QString ZumiTidewheelMain::stillImageClass() const {
    return WeatherGame::LEVEL_SELECT_SCREEN_STILL;
}

void ZumiTidewheelMain::initializeUi() {
    QorApplication::initializeUi();
    const auto bus = MoxCommonContext::dispatcher();
    bus->addEventListener(moxui::ProfileEvent::PROFILE_SWITCH, this, &ZumiTidewheelMain::onProfileSwitch);
    // Both listeners are in place before init() below, so an event raised during it is not missed.
    // Startup completes once, while a profile may be switched repeatedly.
    bus->addEventListener(moxui::MoxStartupEvent::STARTUP_COMPLETE, this, &ZumiTidewheelMain::onStartupComplete,
                          {.once = true});
    moxui::moxUi().init(this, false, Version::REVISION, isAppStore(), deviceManager());
}

void ZumiTidewheelMain::onToggleDebugTool() {
    QorApplication::onToggleDebugTool();
    moxui::moxUi().toggleComponents(debugToolBtnVisible(), {moxui::MoxUi::DEBUG_TOOL});
}

void ZumiTidewheelMain::onStartupComplete() {
    _splashScreen->finish();
}

void ZumiTidewheelMain::onProfileSwitch() {
    // The model may be absent from the context, and then there is nothing to fetch.
    if (const auto rewards = MoxCommonContext::retreive<razover::AchievementModel>(ContextObjects::ACHIEVEMENT_MODEL))
        rewards->get();
}

void ZumiTidewheel::onConstructed() {
    ZumiTidewheelMain::onConstructed();
    setCurrentState("splash");
}

void ZumiTidewheel::stateChanged(const QString& state) {
    ZumiTidewheelMain::stateChanged(state);
    if (state != GAME_SCREEN)
        return;
    const auto player = make<TidewheelMobileGamePlayer>();
    player->addEventListener(shared::GamePlayerEvent::START, this, [this] { hideStillImage(); });
    // The player takes the application's size at this moment.
    player->setSize(width(), height());
    // Index 0 puts the player at the back, so what is already shown covers it until START.
    addElementAt(player, 0);
}

}  // namespace tidewheel::games::zumi::weather
