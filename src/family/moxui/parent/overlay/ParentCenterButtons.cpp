/*
 * A button that opens the parents' centre through MoxUi when clicked. If account startup is still
 * running when it is made, it starts invisible and fades in on the bus event that reports
 * completion.
 */
#include "family/moxui/parent/overlay/ParentCenterButtons.h"

#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "stage/tween/Tween.h"

namespace tidewheel::moxui {

ParentCenterButton::ParentCenterButton() {
    setStyleName("parentCenterBtn");
    // With startup already over, the event may not come again, so the button must stay opaque.
    if (moxUi().accountStartupCompleted())
        return;
    setAlpha(0);
    MoxCommonContext::dispatcher()->addEventListener(MoxStartupEvent::ACCOUNT_STARTUP_COMPLETE, this,
                                                     [this] { Tween::to(this, 1s).alpha(1); }, {.once = true});
}

QString ParentCenterButton::componentName() const {
    return MoxUi::PARENT_CENTER_BTN;
}

void ParentCenterButton::onClick() {
    moxUi().showPopup(ScreenName::PARENT_CENTER_SCREEN);
}

ParentCenterButtonTablet::ParentCenterButtonTablet() {
    setLabel(parentText("home_screen_parent_desc"));
}

}  // namespace tidewheel::moxui
