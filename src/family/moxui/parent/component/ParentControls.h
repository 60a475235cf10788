#pragma once

// Toolkit controls that differ in the parents' area only by their look.

#include "toolkit/Navigators.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/TextInput.h"

namespace tidewheel::moxui {

// The text field of every form.
class MoxTextInput : public toolkit::TextInput {
public:
    MoxTextInput();
};

// A button that is only a picture: this one, or that of its style name.
class BackgroundButton : public toolkit::Button {
public:
    explicit BackgroundButton(const QString& picture = {});
};

class ParentCenterTabbedViewNavigator : public toolkit::TabbedViewNavigator {
protected:
    void tabBarAdded(toolkit::ButtonBar& tabBar) override;
};

}  // namespace tidewheel::moxui
