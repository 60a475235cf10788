#pragma once

// Hosts one game for as long as it is on the stage: makes it, hands it its user data and the thresholds of
// "levelling.xml", starts it when it is ready, and stands between it and the bus. The game sleeps while a screen of the
// parents' area is open.

#include "framework/shared/moxworld/GameData.h"
#include "framework/shared/moxworld/MobileSDKLevelingGame.h"
#include "toolkit/Component.h"

namespace tidewheel::games::shared {

class GamePlayerEvent : public EventKind<GamePlayerEvent> {
public:
    // The game has been started, for the first time.
    static constexpr auto START = "start";

    using EventKind::EventKind;
};

// What the family layer sends on the bus.
struct MoxUiEvents {
    static constexpr auto REFRESH_DATA_EVENT = "refreshData";
    static constexpr auto ACCOUNT_AUTHENTICATED = "accountAuthenticated";
    static constexpr auto POPUP_SHOWED = "popupShowed";
    static constexpr auto POPUP_CLOSED = "popupClosed";
};

class MobileGamePlayer : public toolkit::SpriteElement, public component::Sleepable {
public:
    // The rows of a levelling file. Throws Error when it is ill-formed.
    static Value getThresholds(const QByteArray& xml);

    explicit MobileGamePlayer(Ref<EventDispatcher> globalDispatcher);

    // Null while it is off the stage.
    Ref<MoxMobileGame> game() const { return _game; }

protected:
    virtual Ref<MoxMobileGame> createGame() = 0;
    // Shows or hides what the application lays around the game: hidden while the preloader is on.
    virtual void toggleUI(bool /*show*/ = true) {}
    virtual void onSwapScreen();
    virtual void onPreloaderShown();
    virtual void onPreloaderHidden();
    virtual void start();
    virtual void goBack();
    virtual void destroy();
    // Centres the game's canvas, which is wider than any screen.
    virtual void resizeGame();

    Ref<EventDispatcher> _globalDispatcher;
    Ref<MoxMobileGame> _game;

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onLevellingFile();
    void initalizeGame(const Value& thresholds);
    void addGameListeners();
    void onGameReady();
    void onTestRemoveChild(const GameNavigationEvent& event);
    void sendOnBus(const QString& type) { _globalDispatcher->dispatchEvent(GameNavigationEvent(type)); }

    UserDataVO _userData;
    Ref<UrlLoader> _levellingFile = make<UrlLoader>();
    bool _isStarted = false;
};

}  // namespace tidewheel::games::shared
