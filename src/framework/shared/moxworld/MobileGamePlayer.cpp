/*
 * Runs a hosted game from the moment the player comes on the stage until it leaves it. Coming on
 * the stage makes the game, opens its store and starts loading the levelling file; the file's
 * arrival or failure initialises the game, and the game's READY event starts it. Events of the
 * game are passed to the bus or turned into changes of the shield and the surrounding UI, while
 * bus events put the game to sleep, wake it or send it back. Leaving the stage undoes all this, so
 * that the player can be added again with a new game.
 */
#include "framework/shared/moxworld/MobileGamePlayer.h"

#include "core/core/Log.h"
#include "core/system/NativeApplication.h"
#include "framework/shared/display/ScreenShield.h"
#include "toolkit/Application.h"

namespace tidewheel::games::shared {
namespace {

using cubbyhub::SDKEvent;

constexpr Logger logger("MobileGamePlayer");
constexpr QSizeF CANVAS(1620, 768);

}  // namespace

// Gives one row per level and one number per group, in file order: a level with groups of 3 and 5
// rounds followed by a level with one group of 4 gives [[3, 5], [4]].
Value MobileGamePlayer::getThresholds(const QByteArray& xml) {
    const Value table = Value::list();
    for (const XmlElement& level : XmlElement::parse(xml).descendants("level")) {
        const Value row = Value::list();
        for (const XmlElement& group : level.children("group"))
            row.append(Value(group.attribute("rounds")).toNumber());
        table.append(row);
    }
    return table;
}

MobileGamePlayer::MobileGamePlayer(Ref<EventDispatcher> globalDispatcher)
    : _globalDispatcher(std::move(globalDispatcher)) {
    addEventListener(Event::ADDED_TO_STAGE, this, &MobileGamePlayer::onAddedToStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &MobileGamePlayer::onRemovedFromStage);
    // Success and failure share one handler, since the game has to be initialised in both cases.
    _levellingFile->addEventListener(Event::COMPLETE, this, &MobileGamePlayer::onLevellingFile);
    _levellingFile->addEventListener(ErrorEvent::IO_ERROR, this, &MobileGamePlayer::onLevellingFile);
}

void MobileGamePlayer::onSwapScreen() {
    // A swap under the preloader keeps the shield up, and onPreloaderHidden() brings the UI back
    // later; without a preloader the UI can be shown at once.
    if (_game->screensManager()->isPreloaderOnStage())
        ScreenShield::show();
    else
        toggleUI(true);
}

void MobileGamePlayer::onPreloaderShown() {
    if (!ScreenShield::isScreenNull())
        ScreenShield::show();
    sendOnBus(GameNavigationEvent::HIDE_BACK_BUTTON);
    toggleUI(false);
}

void MobileGamePlayer::onPreloaderHidden() {
    ScreenShield::hide();
    sendOnBus(GameNavigationEvent::SHOW_BACK_BUTTON);
    toggleUI(true);
}

void MobileGamePlayer::start() {
    logger.debug("start");
    _game->start();
    // Set only after the game has started, so if that throws, the flag stays false and START is
    // not sent.
    _isStarted = true;
    dispatchEvent(GamePlayerEvent(GamePlayerEvent::START));
}

void MobileGamePlayer::goBack() {
    logger.info("GoBack");
    try {
        // Until the levelling file has been dealt with, the game exists but has no screens manager
        // and throws on a back request; that is logged here and goes no further.
        if (_game)
            _game->goBack();
    } catch (const Error& error) {
        logger.error("goBack \n {0} ", error.message());
    }
}

void MobileGamePlayer::destroy() {
    logger.info("Destroy");
    // Closed first, so that a file still on its way does not reach onLevellingFile() when there is
    // no game any more.
    _levellingFile->close();
    if (const auto application = toolkit::Application::topLevel())
        application->removeEventListeners(this);
    // The member is null before the teardown begins, so game() no longer hands out a game that is
    // being destroyed.
    if (const auto hosted = std::exchange(_game, nullptr)) {
        hosted->removeEventListeners(this);
        hosted->destroy();
        hosted->internalDestroy();
        removeSleepable(hosted);
        removeChild(hosted);
    }
    _userData = {};
    _isStarted = false;
}

void MobileGamePlayer::resizeGame() {
    // Brings width and height up to date before they are used below.
    validateNow();
    // The canvas is scaled by height, and half of the difference in width becomes the offset. At
    // 1024 by 768 it is (1024 - 1620) / 2 = -298, so 298 units are cut off on either side.
    _game->setX((width() - CANVAS.width() * height() / CANVAS.height()) / 2);
}

void MobileGamePlayer::onAddedToStage() {
    _game = createGame();
    addChild(_game);
    addSleepable(_game);
    logger.info("onAddedToStage");

    EventDispatcher& bus = *_globalDispatcher;
    bus.addEventListener(GameNavigationEvent::TEST_REMOVE_CHILD, this, &MobileGamePlayer::onTestRemoveChild);
    bus.addEventListener(GameNavigationEvent::GO_BACK, this, &MobileGamePlayer::goBack);
    // Sleep and wakeup reach the game because it was added as a sleepable above.
    bus.addEventListener(MoxUiEvents::POPUP_SHOWED, this, [this] { sleep(); });
    bus.addEventListener(MoxUiEvents::POPUP_CLOSED, this, [this] { wakeup(); });

    _game->addEventListener(GameNavigationEvent::PRELOADER_SHOWN, this, &MobileGamePlayer::onPreloaderShown);
    _game->addEventListener(GameNavigationEvent::PRELOADER_HIDDEN, this, &MobileGamePlayer::onPreloaderHidden);
    for (const auto type : {GameNavigationEvent::SHOW_BACK_BUTTON, GameNavigationEvent::HIDE_BACK_BUTTON})
        _game->addEventListener(type, this, [this, type] { sendOnBus(type); });

    // The store must be open before the next line reads it, or the user data would be null.
    LocalStoreUtils::init(_game->elementName());
    _userData = {_game->elementName(), LocalStoreUtils::getUserData()};
    // Comes last, because the handler uses the game and the user data set up above.
    _levellingFile->load("levelling.xml");
}

void MobileGamePlayer::onRemovedFromStage() {
    logger.info("onRemovedFromStage");
    sendOnBus(GameNavigationEvent::HIDE_BACK_BUTTON);
    _globalDispatcher->removeEventListeners(this);
    destroy();
}

// A file that could not be read has no data, which is ill-formed too.
void MobileGamePlayer::onLevellingFile() {
    Value thresholds = nullptr;
    try {
        thresholds = getThresholds(_levellingFile->data());
    } catch (const Error&) {
        logger.error("Cannot load levelling.xml. Default values will be use for tresholds!");
    }
    initalizeGame(thresholds);
}

void MobileGamePlayer::initalizeGame(const Value& thresholds) {
    // User data and levelling data are handed over before init(), so the game finds both when it
    // sets itself up.
    _game->addUserData(_userData.name, _userData.data);
    CubbyhubLevellingData levelling;
    // Null overwrites the default thresholds that the constructor has just filled in, which leaves
    // the choice to the game.
    levelling.setThresholds(thresholds);
    _game->setLevellingData(levelling.extractData());

    _game->init();
    // Has to follow init(), which creates the screens manager whose swaps are listened to.
    addGameListeners();
    resizeGame();
}

void MobileGamePlayer::addGameListeners() {
    const auto application = toolkit::Application::topLevel();
    application->addEventListener(SDKEvent::READY, this, &MobileGamePlayer::onGameReady);
    application->addEventListener(SDKEvent::CLOSE, this, [] { NativeApplication::instance().exit(); });
    application->addEventListener(SDKEvent::SAVE_USERDATA, this, [] { LocalStoreUtils::flush(); });
    for (const auto type : {SDKEvent::TRACE, SDKEvent::ERROR, SDKEvent::FATAL_ERROR}) {
        application->addEventListener(type, this, [](const SDKEvent& event) {
            logger.write(event.type() == SDKEvent::TRACE ? LogLevel::Debug : LogLevel::Error, event.data().toText());
        });
    }
    // These reports are only logged here; the store is written when SAVE_USERDATA arrives.
    for (const auto type : {SDKEvent::UPDATE_USERPROFILE, SDKEvent::UPDATE_LEVELLINGDATA, SDKEvent::SET_LEVELCOMPLETED,
                            SDKEvent::SET_GROUPCOMPLETED})
        application->addEventListener(type, this, [](const Event& event) { logger.debug(cubbyhub::describe(event)); });

    if (const auto manager = _game->screensManager())
        manager->addEventListener(GameEvent::SWAP_SCREEN, this, &MobileGamePlayer::onSwapScreen);
}

void MobileGamePlayer::onGameReady() {
    logger.debug("Game Ready");
    // READY can come more than once: the first starts the game, later ones wake it.
    if (_isStarted)
        wakeup();
    else
        start();
}

// A developer's aid, to find which part of a scene is slow to draw.
void MobileGamePlayer::onTestRemoveChild(const GameNavigationEvent& event) {
    const auto screen = _game->screensManager() ? _game->screensManager()->currentScreen() : nullptr;
    const auto scene = screen ? as<Clip>(screen->getChildAt(0)) : nullptr;
    if (!scene)
        return logger.error("testRemoveChild: the screen's first child is no clip");
    // Without a name the last child goes, so repeated events strip the scene from the top down.
    if (event.childName.isEmpty())
        scene->removeChildAt(scene->numChildren() - 1);
    else if (DisplayObject* named = scene->getChildByName(event.childName))
        scene->removeChild(named);
    else
        logger.error("testRemoveChild: no child {0}", event.childName);
}

}  // namespace tidewheel::games::shared
