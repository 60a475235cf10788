/*
 * Registers the skins by name, then loads the common style sheet and the one for a phone or a
 * tablet. A sheet that fails with an Error is logged and does not stop the other. Whether a
 * control takes its phone form is read later from its own "isPhone" style, not from the flag given
 * to the loader.
 */
#include "family/moxui/skin/Theme.h"

#include "core/core/Error.h"
#include "core/core/Log.h"
#include "family/moxui/skin/BackgroundSkins.h"
#include "family/moxui/skin/ButtonSkins.h"
#include "family/moxui/skin/CalloutSkins.h"
#include "family/moxui/skin/FieldSkins.h"
#include "family/moxui/skin/ProfileButtonSkins.h"
#include "family/moxui/skin/ProgressionMenuButtonBar.h"

namespace tidewheel::moxui {
namespace {

constexpr Logger logger("Theme");

// The names are plain strings, so the compiler does not notice when a class is renamed and its key
// is not. The button skins of the progression bar are absent because the bar sets them by class.
void registerSkins(toolkit::StyleSheets& sheets) {
    sheets.registerSkin<BackButtonSkin>("BackButtonSkin");
    sheets.registerSkin<BackgroundButtonSkin>("BackgroundButtonSkin");
    sheets.registerSkin<BackgroundComponentSkin>("BackgroundComponentSkin");
    sheets.registerSkin<BackgroundContainerSkin>("BackgroundContainerSkin");
    sheets.registerSkin<ButtonSkin>("ButtonSkin");
    sheets.registerSkin<ButtonSkinPhone>("ButtonSkinPhone");
    sheets.registerSkin<CalloutButtonSkin>("CalloutButtonSkin");
    sheets.registerSkin<CalloutButtonSkinDownArrow>("CalloutButtonSkinDownArrow");
    sheets.registerSkin<CalloutEmptyButtonSkin>("CalloutEmptyButtonSkin");
    sheets.registerSkin<CalloutLoginButtonSkinDownArrow>("CalloutLoginButtonSkinDownArrow");
    sheets.registerSkin<CalloutPopupSkin>("CalloutPopupSkin");
    sheets.registerSkin<CalloutShareButtonSkin>("CalloutShareButtonSkin");
    sheets.registerSkin<CalloutSkinPhone>("CalloutSkinPhone");
    sheets.registerSkin<CheckBoxSkin>("CheckBoxSkin");
    sheets.registerSkin<DateChooserSkin>("DateChooserSkin");
    sheets.registerSkin<DateSpinnerSkinPhone>("DateSpinnerSkinPhone");
    sheets.registerSkin<LoginButtonSkin>("LoginButtonSkin");
    sheets.registerSkin<ManageProfileComponentSkin>("ManageProfileComponentSkin");
    sheets.registerSkin<ParentCenterButtonSkin>("ParentCenterButtonSkin");
    sheets.registerSkin<ProfileButtonPhoneSkin>("ProfileButtonPhoneSkin");
    sheets.registerSkin<ProfileButtonSkin>("ProfileButtonSkin");
    sheets.registerSkin<ProfileCalloutSkin>("ProfileCalloutSkin");
    sheets.registerSkin<ProfileSelectionScreenSkinPhone>("ProfileSelectionScreenSkinPhone");
    sheets.registerSkin<ProgressionMenuButtonBar>("ProgressionMenuButtonBar");
    sheets.registerSkin<SpinnerListContainerSkinPhone>("SpinnerListContainerSkinPhone");
    sheets.registerSkin<TextInputSkin>("TextInputSkin");
    sheets.registerSkin<TrackingProfileButtonSkin>("TrackingProfileButtonSkin");
}

}  // namespace

void loadStyleSheets(bool isPhone) {
    toolkit::StyleSheets& sheets = toolkit::StyleSheets::instance();
    // Skins come before the sheets, so that a skin name is already known while a sheet is read.
    registerSkins(sheets);
    for (const char* sheet :
         {"parent/style/common.css", isPhone ? "parent/style/phone.css" : "parent/style/tablet.css"}) {
        // The try is inside the loop: if the common sheet fails on a phone, phone.css is still
        // loaded. Exceptions of types other than Error leave the function.
        try {
            sheets.load(sheet);
        } catch (const Error& error) {
            // The toolkit's standard look will do for a child to play.
            logger.error("{0}", error.message());
        }
    }
}

bool hasPhoneStyle(const toolkit::Component& component) {
    // The text has to match exactly, so "True" or "1" does not count as a phone.
    return component.style("isPhone").toText() == "true";
}

}  // namespace tidewheel::moxui
