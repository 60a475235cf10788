#include "family/moxui/config/MoxUiToggleComponentsConfig.h"

#include "core/io/TextBundles.h"
#include "family/moxui/MoxUi.h"

namespace tidewheel::moxui {

namespace {

// The width of the tablet's parents'-centre button, which meets the right edge: the room that its caption needs.
double parentCenterButtonWidth() {
    const QString locale = TextBundles::locale();
    if (locale == "en_US")
        return 217;
    return locale == "es_ES" ? 260 : 238;
}

ToggleComponentPlacement parentCenterButton(bool onTablet) {
    if (!onTablet)
        return {.x = 885, .y = -1};
    const double width = parentCenterButtonWidth();
    return {.x = MoxUi::REFERENCE_WIDTH - width, .y = -1, .width = width};
}

}  // namespace

void MoxUiToggleComponentsConfig::createDefaultComponentsConfig() {
    const bool onTablet = moxUi().isTablet();
    const double sideBarMargin = onTablet ? 10 : 0;
    _placements = {
        {MoxUi::MY_COLLECTION_STORE_BTN, {.x = 26, .y = -59}},
        {MoxUi::PARENT_CENTER_BTN, parentCenterButton(onTablet)},
        {MoxUi::PROFILE_CHOOSER, {.x = 10, .y = 10}},
        {MoxUi::SIDE_BAR, {.x = sideBarMargin, .y = sideBarMargin}},
        {MoxUi::DEBUG_TOOL, {.horizontalCenter = 0, .bottom = 2}},
    };
}

}  // namespace tidewheel::moxui
