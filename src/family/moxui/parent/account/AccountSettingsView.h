#pragma once

// The tablet's settings tab: a list of two entries beside the view of the chosen one.

#include "family/moxui/parent/center/view/SleepableView.h"
#include "family/moxui/parent/form/GuestLock.h"
#include "toolkit/controls/List.h"

namespace tidewheel::moxui {

class AccountSettingsView : public SleepableView {
public:
    // Starts on the profiles again.
    void init() override;
    void destroy() override;
    void sleep() override;
    void wakeup() override;

protected:
    void createChildren() override;
    void onActivate() override { init(); }
    void onDeactivate() override { destroy(); }

private:
    Ref<SleepableView> detailView() const { return as<SleepableView>(_detail->activeView()); }
    void onEntryChosen();

    Ref<toolkit::List> _entries;
    Ref<toolkit::ViewNavigator> _detail;
    Ref<GuestLock> _lock;
    bool _isSetUp = false;
};

}  // namespace tidewheel::moxui
