#pragma once

#include "toolkit/Ui.h"

namespace tidewheel::moxui {

// Holds what needs an account. For a guest it is dimmed and out of reach, under a button that opens the registration.
class GuestLock : public toolkit::Group {
public:
    // The style is the button's name too.
    GuestLock(Component* content, const QString& labelKey, const QString& buttonStyle);

    // Asks the account model again.
    void refresh();

private:
    Ref<Component> _content;
    Ref<toolkit::Button> _button;
};

}  // namespace tidewheel::moxui
