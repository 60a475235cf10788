/*
 * Gives stock controls their look for the parents' area by setting a skin, a style kind or single
 * styles, and adds no behaviour.
 */
#include "family/moxui/parent/component/ParentControls.h"

#include "family/moxui/skin/FieldSkins.h"
#include "toolkit/controls/ButtonBar.h"

namespace tidewheel::moxui {

using namespace toolkit;

MoxTextInput::MoxTextInput() {
    setSkin<StageTextInputSkin>();
}

BackgroundButton::BackgroundButton(const QString& picture) {
    addStyleKind("BackgroundButton");
    // An empty picture sets nothing, so that a background from the style name is not overridden.
    if (!picture.isEmpty())
        setStyle(Style::BACKGROUND_IMAGE, picture);
}

void ParentCenterTabbedViewNavigator::tabBarAdded(ButtonBar& tabBar) {
    tabBar.setStyle(Style::TINT_COLOR, 0x0088EB);
    tabBar.setStyle(Style::COLOR, 0xFFFFFF);
    tabBar.setStyle(Style::ICON_PLACEMENT, "left");
    tabBar.setStyle(Style::FONT_FAMILY, "Futura-Medium");
}

}  // namespace tidewheel::moxui
