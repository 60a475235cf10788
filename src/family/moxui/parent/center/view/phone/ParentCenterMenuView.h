#pragma once

// The first view of the centre on a phone.

#include "family/moxui/parent/center/view/SleepableView.h"
#include "toolkit/controls/List.h"

namespace tidewheel::moxui {

// Lists the four areas of the centre and pushes the chosen one.
class ParentCenterMenuView : public SleepableView {
public:
    ParentCenterMenuView() { setDestructionPolicy(Policy::Keep); }

    void init() override {}
    void destroy() override {}

protected:
    void createChildren() override;
    // So that the entry chosen last can be chosen again.
    void onActivate() override { _menuList->setSelectedIndex(-1); }

private:
    void onEntryChosen();
    void closeCenter();

    Ref<toolkit::List> _menuList;
};

class ParentCenterMenuItemRenderer : public toolkit::LabelRenderer {
public:
    ParentCenterMenuItemRenderer();
};

}  // namespace tidewheel::moxui
