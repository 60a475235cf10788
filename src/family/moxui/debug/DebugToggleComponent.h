#pragma once

// The developer panel, which only builds that are not store builds can show: the local store, a set of actions, and
// made-up round results. Its texts are for developers and are not translated.

#include "family/moxui/parent/overlay/MoxUiToggleComponent.h"
#include "toolkit/Navigators.h"

namespace tidewheel::moxui {

class DebugToggleComponent : public toolkit::TabbedViewNavigator, public MoxUiToggleComponent {
public:
    DebugToggleComponent();

    void showed() override;
    void hided() override;
    QString componentName() const override;

private:
    Ref<toolkit::ViewNavigator> _cacheNavigator;
};

}  // namespace tidewheel::moxui
