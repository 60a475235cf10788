#pragma once

// The events by which screens, the preloader and the screens manager ask each other to move on.

#include "core/core/Event.h"
#include "core/core/Value.h"

namespace tidewheel::games::shared {

class GameEvent : public EventKind<GameEvent> {
public:
    // Its data is "LEVEL1", "LEVEL2" or "LEVEL3".
    static constexpr auto LOAD_LEVEL = "LOAD_LEVEL";
    static constexpr auto LOAD_REWARD_SCREEN = "loadRewardScreen";
    static constexpr auto SWAP_SCREEN = "swapScreen";
    static constexpr auto PRELOADER_START = "PRELOADER_START";
    static constexpr auto PRELOADER_LOOPING = "PRELOADER_LOOPING";
    static constexpr auto PRELOADER_DONE = "PRELOADER_DONE";
    static constexpr auto LVL_FINISHED = "LVL_FINISHED";
    static constexpr auto SLEEP = "sleep";
    static constexpr auto WAKEUP = "wakeup";

    explicit GameEvent(QString type, Value data = {}) : EventKind(std::move(type)), _data(std::move(data)) {}

    const Value& data() const { return _data; }

private:
    Value _data;
};

// Between the game, its player and the application's back button.
class GameNavigationEvent : public EventKind<GameNavigationEvent> {
public:
    static constexpr auto GO_BACK = "goBack";
    static constexpr auto SHOW_BACK_BUTTON = "showBackButton";
    // With the payload `true` the device's back key stays permitted.
    static constexpr auto HIDE_BACK_BUTTON = "hideBackButton";
    // Sent on a screen just before it is left for the level selection.
    static constexpr auto GOING_BACK = "goingBack";
    static constexpr auto PRELOADER_SHOWN = "preloaderShown";
    static constexpr auto PRELOADER_HIDDEN = "preloaderHidden";
    static constexpr auto TEST_REMOVE_CHILD = "testRemoveChild";
    static constexpr auto SHOW_REGISTER_POPUP = "showRegisterPopup";
    static constexpr auto OPEN_MOTHER_APP = "openMotherApp";

    using EventKind::EventKind;

    Value payload;
    // For TEST_REMOVE_CHILD.
    QString childName;
};

}  // namespace tidewheel::games::shared
