#pragma once

// The button at the top right of the level selection that opens the parents' centre. Until the account is known it is
// transparent.

#include "family/moxui/parent/overlay/MoxUiToggleComponent.h"
#include "toolkit/controls/Button.h"

namespace tidewheel::moxui {

class ParentCenterButton : public toolkit::Button, public MoxUiToggleComponent {
public:
    ParentCenterButton();

    QString componentName() const override;

protected:
    void onClick() override;
};

class ParentCenterButtonTablet : public ParentCenterButton {
public:
    ParentCenterButtonTablet();
};

// A picture without a caption.
using ParentCenterButtonPhone = ParentCenterButton;

}  // namespace tidewheel::moxui
