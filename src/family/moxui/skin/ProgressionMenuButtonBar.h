#pragma once

// The skins of the bar that selects a game over the table of its progress.

#include "toolkit/controls/ButtonBar.h"
#include "toolkit/skins/ButtonSkins.h"

namespace tidewheel::moxui {

class ProgressionMenuButtonBar : public toolkit::ButtonBarSkin {
protected:
    void createChildren() override;
};

// The first and the middle buttons.
class ProgressionMenuBarButtonSkin : public toolkit::StandardButtonSkin {
public:
    ProgressionMenuBarButtonSkin();

protected:
    void layOut(QSizeF size) override;
};

class ProgressionMenuLastBarButtonSkin : public ProgressionMenuBarButtonSkin {
public:
    ProgressionMenuLastBarButtonSkin();
};

}  // namespace tidewheel::moxui
