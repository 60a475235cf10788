#pragma once

// A right answer, with the click that gave it. It bubbles up to the level, which shows its sparkle there.

#include "stage/display/InputEvents.h"

#include <optional>

namespace tidewheel::games::shared {

class RetroEvent : public EventKind<RetroEvent> {
public:
    static constexpr auto GOOD = "com.brindlefox.games.shared.events.RetroEvent.GOOD";

    explicit RetroEvent(QString type, std::optional<MouseEvent> mouseEvent = {}, Options options = {})
        : EventKind(std::move(type), options), _mouseEvent(std::move(mouseEvent)) {}

    const std::optional<MouseEvent>& mouseEvent() const { return _mouseEvent; }

private:
    std::optional<MouseEvent> _mouseEvent;
};

}  // namespace tidewheel::games::shared
