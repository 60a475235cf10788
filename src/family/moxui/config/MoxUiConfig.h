#pragma once

// What an application may arrange differently: the tabs of the parents' centre and the places of the overlay controls.

#include "family/moxui/config/MoxUiToggleComponentsConfig.h"
#include "family/moxui/config/ParentCenterConfig.h"

namespace tidewheel::moxui {

class MoxUiConfig {
public:
    // Sets the defaults, once the device family is known.
    void init() {
        _parentCenter.createDefaultViewConfig();
        _toggleComponents.createDefaultComponentsConfig();
    }

    ParentCenterConfig& parentCenterConfig() { return _parentCenter; }
    MoxUiToggleComponentsConfig& toggleComponentsConfig() { return _toggleComponents; }

private:
    ParentCenterConfig _parentCenter;
    MoxUiToggleComponentsConfig _toggleComponents;
};

}  // namespace tidewheel::moxui
