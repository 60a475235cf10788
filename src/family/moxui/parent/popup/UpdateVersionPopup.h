#pragma once

// The notice of a new version: update now, or be reminded later, or not be reminded of this version again.
// A mandatory version offers only the update. `Base` is ParentPopupTablet or ParentPopupPhone.

#include "family/moxui/parent/popup/ParentPopup.h"
#include "toolkit/Ui.h"

namespace tidewheel::platform::sdk {
class SDKApplicationVersion;
}

namespace tidewheel::moxui {

template <class Base>
class UpdateVersionPopup : public Base {
public:
    UpdateVersionPopup();

    void init() override;
    void destroy() override;

private:
    void update();
    void postpone();

    Ref<platform::sdk::SDKApplicationVersion> _version;
    Ref<toolkit::Label> _description;
    Ref<toolkit::CheckBox> _forgetMe;
    Ref<toolkit::Button> _remindMe;
    // Null on a phone.
    Ref<toolkit::Button> _close;
};

using UpdateVersionPopupTablet = UpdateVersionPopup<ParentPopupTablet>;
using UpdateVersionPopupPhone = UpdateVersionPopup<ParentPopupPhone>;

}  // namespace tidewheel::moxui
