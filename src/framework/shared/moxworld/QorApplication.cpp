/*
 * Builds the application's frame around the game: still picture, splash, back button and shared
 * models. The splash's end calls start(), which switches to the game's state. The back button and
 * the back key both end in onBtnBackClick(), which sends GO_BACK on the bus; SHOW_BACK_BUTTON and
 * HIDE_BACK_BUTTON come back over the same bus and decide whether the two are available.
 */
#include "framework/shared/moxworld/QorApplication.h"

#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "framework/razover/achievement/AchievementModel.h"
#include "framework/shared/moxworld/ElementProgressionModel.h"
#include "framework/shared/video/StageVideoPlayer.h"
#include "sdk/context/service/account/SDKAccountEvents.h"

namespace tidewheel::games::shared {

using moxcommon::ContextObjects;
using moxcommon::MoxCommonContext;

Ref<toolkit::Image> QorApplication::stillImage() {
    // Made on first use and then kept, so repeated calls give the same image until
    // hideStillImage() drops it.
    if (!_stillImage && !stillImageClass().isEmpty()) {
        _stillImage = make<toolkit::Image>(stillImageClass());
        _stillImage->setName("stillImage");
    }
    return _stillImage;
}

void QorApplication::hideStillImage() {
    if (!_stillImage || !containsElement(_stillImage))
        return;
    removeElement(_stillImage);
    // Drops the application's reference and clears the source, so that the picture is not kept for
    // the rest of the game.
    std::exchange(_stillImage, nullptr)->setSource({});
}

Ref<toolkit::Button> QorApplication::createBackButton() {
    constexpr double MARGIN = 5;
    constexpr double HEIGHT = 66;
    const auto button = make<toolkit::Button>();
    button->setName("btnBack");
    button->setStyleName("btnBackStyle");
    button->setX(MARGIN);
    // Measured from the bottom of a layout 768 high: 768 - 66 - 5 puts the top edge at 697.
    button->setY(768 - HEIGHT - MARGIN);
    button->addEventListener(MouseEvent::CLICK, this, &QorApplication::onBtnBackClick);
    return button;
}

void QorApplication::onBtnBackClick() {
    MoxCommonContext::dispatch(GameNavigationEvent(GameNavigationEvent::GO_BACK));
}

void QorApplication::createChildren() {
    // Added before the base creates its children, so that those come to lie above the picture.
    if (const auto picture = stillImage())
        addElement(picture);
    MoxApplication::createChildren();
}

void QorApplication::createSplashScreen() {
    _splashScreen = make<moxcommon::AnimatedSplashScreen>();
    _splashScreen->addEventListener(moxcommon::SplashScreenEvent::FINISHED, this,
                                    &QorApplication::onSplashScreenFinished, {.once = true});
    addElement(_splashScreen);
}

void QorApplication::initializeDependencies() {
    MoxApplication::initializeDependencies();
    platform::sdk::ISDKContext* context = MoxCommonContext::sdkContext();
    MoxCommonContext::inject(ContextObjects::ACHIEVEMENT_MODEL,
                             make<razover::AchievementModel>(context, MoxCommonContext::dispatcher()));
    MoxCommonContext::inject(ContextObjects::ELEMENT_PROGRESSION_MODEL, make<ElementProgressionModel>(context));
    // A player that is already in the context is kept, so those who hold it and those who ask
    // later share one.
    if (!MoxCommonContext::retreive<StageVideoPlayer>(ContextObjects::STAGE_VIDEO_PLAYER))
        MoxCommonContext::inject(ContextObjects::STAGE_VIDEO_PLAYER, make<StageVideoPlayer>());
}

void QorApplication::initializeUi() {
    MoxApplication::initializeUi();
    EventDispatcher& bus = *MoxCommonContext::dispatcher();
    bus.addEventListener(GameNavigationEvent::SHOW_BACK_BUTTON, this, &QorApplication::onShowBackButton);
    bus.addEventListener(GameNavigationEvent::HIDE_BACK_BUTTON, this, &QorApplication::onHideBackButton);
    bus.addEventListener(platform::sdk::SDKAccountLogoutServiceEvent::ACCOUNT_LOGOUT_COMPLETED, this,
                         &QorApplication::onLogoutCompleted);
}

void QorApplication::onBackKeyPressed() {
    // The key works only while permitted, which keeps it from sending GO_BACK when the game has
    // withdrawn the button.
    if (_isBackKeyPermitted)
        onBtnBackClick();
}

void QorApplication::onSplashScreenFinished() {
    // The splash is taken off and forgotten before start() changes the state.
    removeElement(std::exchange(_splashScreen, nullptr));
    start();
}

void QorApplication::onShowBackButton() {
    _isBackKeyPermitted = true;
    // The button is made at the first request and reused; the check below keeps a repeated
    // SHOW_BACK_BUTTON from adding it twice.
    if (!_btnBack)
        _btnBack = createBackButton();
    if (!containsElement(_btnBack))
        addElement(_btnBack);
}

void QorApplication::onHideBackButton(const GameNavigationEvent& event) {
    // A payload of true hides the button but leaves the key working. Any other event, such as the
    // game player's, which sets no payload, switches off both.
    _isBackKeyPermitted = event.payload == Value(true);
    if (containsElement(_btnBack))
        removeElement(_btnBack);
}

void QorApplication::onLogoutCompleted() {
    // After a logout the model is asked again, so that it does not go on with what it got for the
    // former account.
    if (const auto rewards =
            MoxCommonContext::retreive<moxcommon::IAchievementModel>(ContextObjects::ACHIEVEMENT_MODEL))
        rewards->get();
}

}  // namespace tidewheel::games::shared
