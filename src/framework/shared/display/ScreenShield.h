#pragma once

// The game's one input shield: an unseen rectangle over the current screen that swallows every click.
// Raising and lowering are not counted.

#include "core/core/EventDispatcher.h"

namespace tidewheel::inline runtime {
class DisplayObjectContainer;
}

namespace tidewheel::games::shared {

class ScreenShield {
public:
    static constexpr auto SHIELD_CLICKED = "ShieldClicked";

    ScreenShield() = delete;

    static void setScreen(DisplayObjectContainer* container);
    static bool isScreenNull();

    // These throw Error before the first setScreen().
    // The rectangle keeps the size that the container's content had when it was first shown.
    static void show();
    static void hide();
    // Brings a raised shield to the front.
    static void refresh();
    // Sends SHIELD_CLICKED.
    static EventDispatcher& events();

    static bool isUp();
    // Both count only until the shield is first shown.
    static void move(double x, double y);
    static void setDebugMode();
    static void disableDebugMode() {}
    // Only logs: the shield serves the next screen.
    static void destroy();
};

}  // namespace tidewheel::games::shared
