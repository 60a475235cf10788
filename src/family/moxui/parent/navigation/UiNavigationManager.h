#pragma once

// Opens the screens of the parents' area by name, and the message and confirmation pop-ups, as the bus asks for them.
// Each screen is made once and kept. POPUP_SHOWED and POPUP_CLOSED tell of screens only: a message leaves the game
// awake.

#include "family/moxui/parent/event/ParentEvents.h"
#include "family/moxui/parent/navigation/IDestroyable.h"

#include <QMap>

namespace tidewheel::toolkit {
class Component;
}

namespace tidewheel::moxui {

class UiNavigationManager : public virtual IDestroyable {
public:
    UiNavigationManager();

    void init() override {}
    // Closes the current screen and drops the kept ones; it goes on serving requests with new ones.
    void destroy() override;

private:
    void onShowPopup(const UiNavigationEvent& event);
    void open(toolkit::Component* screen, const Value& data);
    void onScreenAsksToClose(const Event& event);
    void onScreenRemoved(const Event& event);
    void onShowMessagePopup(const PopupMessageEvent& event);
    void onShowConfirmMessagePopup(const PopupMessageEvent& event);

    QMap<QString, Ref<toolkit::Component>> _screens;
    Ref<toolkit::Component> _current;
    Ref<toolkit::Component> _confirmation;
};

}  // namespace tidewheel::moxui
