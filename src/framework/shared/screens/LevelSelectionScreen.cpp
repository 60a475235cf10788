/*
 * Shows three level buttons from artwork that a subclass supplies, and turns taps on them, on
 * their titles or on the dashboard's saucer into events that ask for the next screen.
 * onConstructed() makes the dashboard, createButtons() wraps the artwork's buttons, and
 * setLevelButtons() then decides by lock state which of them this screen listens to. A title
 * passes its tap to its button, so onClickLevel() serves both. A request sets _disabled, which
 * makes onClickLevel() ignore further clicks until the screen is started or added to the stage
 * again.
 */
#include "framework/shared/screens/LevelSelectionScreen.h"

#include "framework/cubbyhub/SDKBase.h"
#include "framework/cubbyhub/SDKCursors.h"
#include "framework/razover/gamemenu/GameMenuDashboard.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/loading/GameAssetsUtils.h"
#include "stage/display/InputEvents.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKUtils;
using moxcommon::TrackingConst;

LevelSelectionScreen::LevelSelectionScreen(Ref<moxcommon::ITrackingManager> trackingManager)
    : _levellingData(SDKUtils::game()->getLevellingData()), _player(make<SequencePlayer>(this)),
      _trackingManager(std::move(trackingManager)) {
    addSleepable(_player);
}

GameAssets LevelSelectionScreen::getMandatoryAssets() const {
    return GameAssetsUtils::mandatoryAssetsOf(dataSections("base"));
}

GameAssets LevelSelectionScreen::getOptionalAssets() const {
    return GameAssetsUtils::optionalAssetsOf(dataSections("base"));
}

void LevelSelectionScreen::start() {
    // A request made under the preloader is ignored, and must not leave the buttons dead.
    _disabled = false;
    // Already a child at index 0 since onConstructed(), the dashboard is added again to bring it
    // above the artwork that init() placed over it.
    addChild(_dashboard);
    _dashboard->start();
}

void LevelSelectionScreen::restart() {
    // Levels may have been completed since the last visit, so the locks are worked out again.
    // Clearing _disabled is left to onAddedToStage().
    setLevelButtons();
    ScreenShield::setScreen(this);
}

void LevelSelectionScreen::destroy() {
    // Destroys the registered sleepables, the player and the buttons among them. The map still
    // holds the buttons, so their listeners can be removed afterwards.
    Screen::destroy();
    _dashboard->removeEventListeners(this);
    _dashboard->dispose();
    for (const auto& button : std::exchange(_btnClips, {}))
        removeButtonListeners(button);
}

void LevelSelectionScreen::setLevelButtons() {
    for (const auto& button : std::as_const(_btnClips)) {
        button->setLevelButton(_levellingData->getHighestLevelCompleted());
        // Read only after the button has been given the highest completed level, because that may
        // change the lock.
        if (button->locked())
            removeButtonListeners(button);
        else
            addButtonListeners(button);
    }
}

void LevelSelectionScreen::updateFirstVisitData() {
    const Value userData = SDKUtils::getUserData();
    userData.set("levelsel_intro", true);
    SDKUtils::saveUserData(userData);
}

// The dashboard is set up here because a virtual call from the constructor would not reach a
// subclass's createDashboardDecorators().
void LevelSelectionScreen::onConstructed() {
    Screen::onConstructed();
    _dashboard = make<razover::GameMenuDashboard>();
    _dashboard->addEventListener(razover::GameMenuDashboardEvent::FLYING_SAUCER_CLICK, this,
                                 &LevelSelectionScreen::onFlyingSaucerClick);
    _dashboard->init(createDashboardDecorators());
    addChildAt(_dashboard, 0);
}

void LevelSelectionScreen::onAddedToStage() {
    Screen::onAddedToStage();
    _disabled = false;
}

moxcommon::Decorators LevelSelectionScreen::createDashboardDecorators() {
    return {make<razover::GameMenuCubbyhubFlyingSaucerDecorator>(QPointF(1175, 610))};
}

void LevelSelectionScreen::createButtons(Clip* artwork) {
    _btnClips.clear();
    const auto createButton = [&](int level, const QString& data) {
        Clip* source = artwork->child(QString("lvl%1Btn").arg(level));
        const auto button = make<LevelButtonClip>(source, level);
        button->setData(data);
        button->setState(ButtonClip::STATE_IDLE);
        // Keyed by its data, so getLevelButton(LEVEL2) finds the button made from the child
        // "lvl2Btn".
        _btnClips.insert(data, button);
        addSleepable(button);
        return button;
    };
    _lvl1Btn = createButton(1, LEVEL1);
    _lvl2Btn = createButton(2, LEVEL2);
    _lvl3Btn = createButton(3, LEVEL3);

    // The game menu's saucer does this button's job.
    if (const auto rewardButton = artwork->getChildByName("btnReward"))
        artwork->removeChild(rewardButton);
    else
        SDKUtils::trace("ERROR LevelSelectionScreen btnReward doesnt exist in screen!");
    // Has to follow the three insertions, since it goes through the map.
    setLevelButtons();
}

void LevelSelectionScreen::addButtonListeners(LevelButtonClip* button) {
    if (!button)
        return;
    button->addEventListener(ClipEvent::CLICK, this, &LevelSelectionScreen::onClickLevel);
    button->addEventListener(ClipEvent::ROLL_OVER, this, &LevelSelectionScreen::onRolloverLevel);
    button->addEventListener(ClipEvent::ROLL_OUT, this, &LevelSelectionScreen::onRolloutLevel);
    button->addEventListener(ClipEvent::VOICE_READY, this, &LevelSelectionScreen::onVoiceDelayOver);
}

void LevelSelectionScreen::removeButtonListeners(LevelButtonClip* button) {
    if (button)
        button->removeEventListeners(this);
}

void LevelSelectionScreen::onClickLevel(const ClipEvent& event) {
    const auto button = as<LevelButtonClip>(event.currentTarget());
    if (_disabled || !button)
        return;
    button->setState(ButtonClip::STATE_OUT);
    cubbyhub::SDKCursors::resetCursor();

    const QMap<QString, QString> trackingEvents{{LEVEL1, TrackingConst::GAME_MENU_TOUCH_GAME1},
                                                {LEVEL2, TrackingConst::GAME_MENU_TOUCH_GAME2_SINGLE},
                                                {LEVEL3, TrackingConst::GAME_MENU_TOUCH_GAME3}};
    const Value data = button->data();
    // Data without an entry is not tracked but still asks for its level.
    if (trackingEvents.contains(data.textOr()))
        track(trackingEvents[data.textOr()]);
    dispatchEvent(GameEvent(GameEvent::LOAD_LEVEL, data));
    _disabled = true;
}

void LevelSelectionScreen::showLevelsTitle(DisplayObjectContainer* container, double dy, double dx) {
    DisplayObjectContainer& holder = container ? *container : *this;
    addLevelTitle("title_l01", _lvl1Btn, holder, dy, dx);
    addLevelTitle("title_l02", _lvl2Btn, holder, dy, dx);
    addLevelTitle("title_l03", _lvl3Btn, holder, dy, dx);
}

void LevelSelectionScreen::addLevelTitle(const QString& assetId, LevelButtonClip* button,
                                         DisplayObjectContainer& container, double dy, double dx, int index) {
    const auto picture = GameAssetsProxy::getAssetBitmap(assetId);
    if (!picture || !button)
        return;
    const auto title = make<Sprite>();
    title->setName(assetId);
    title->addChild(picture);
    // Measured in the container's coordinates, where the title is placed. With a button that spans
    // 100 to 300 across and ends at 400, a picture 120 wide, dx 0 and dy -20, the title goes to x
    // 200 - 60 = 140 and y 380, so it overlaps the button by 20.
    const QRectF bounds = button->mc()->getBounds(&container);
    title->setX(bounds.center().x() - picture->width() / 2 + dx);
    title->setY(bounds.bottom() + dy);
    // Without a positive index the title goes just below the topmost child: with five children it
    // is inserted at 4. An empty container gives 0 rather than -1.
    container.addChildAt(title, index > 0 ? index : std::max(container.numChildren() - 1, 0));
    // The weak reference keeps the title from prolonging the button's life; once the button is
    // gone, a tap does nothing.
    title->addEventListener(MouseEvent::CLICK, this, [this, observed = Weak<LevelButtonClip>(button)] {
        if (const auto titled = observed.lock())
            onLevelTitleClick(*titled);
    });
}

void LevelSelectionScreen::onLevelTitleClick(LevelButtonClip& button) {
    // The click reaches onClickLevel() through the button's listeners, so the title of a locked
    // level, whose button has none from this screen, asks for nothing.
    button.dispatchEvent(ClipEvent(ClipEvent::CLICK, button.mc()));
}

void LevelSelectionScreen::onFlyingSaucerClick() {
    track(TrackingConst::GAME_MENU_TOUCH_SAUCER);
    dispatchEvent(GameEvent(GameEvent::LOAD_REWARD_SCREEN));
    _disabled = true;
}

void LevelSelectionScreen::track(const QString& event) {
    if (_trackingManager)
        _trackingManager->logEvent(event);
}

}  // namespace tidewheel::games::shared
