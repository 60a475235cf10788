#pragma once

// The vector art of the skins, and the colours that it is drawn in before it is tinted.

#include <QRgb>

namespace tidewheel::moxui::SkinArt {

constexpr QRgb BLUE = 0x1366C1;
constexpr auto ButtonFxgDown = "parent/skin/button.svg";
constexpr auto CalloutLoginButtonSkinDownArrowFXG = "parent/skin/callout_login_button.svg";

constexpr QRgb PALE_GREY = 0xD8D8D8;
constexpr auto LoginButtonSkinFXG = "parent/skin/login_button.svg";
constexpr auto CalloutButtonSkinFXG = "parent/skin/callout_button.svg";
constexpr auto CalloutShareButtonSkinFXG = "parent/skin/callout_share_button.svg";
constexpr auto CalloutButtonSkinDownArrowFXG = "parent/skin/callout_arrow_button.svg";

constexpr QRgb BACK_GREY = 0xDDDDDD;
constexpr auto BackButtonFxg = "parent/skin/back_button.svg";

constexpr QRgb BOX_GREY = 0x969696;
constexpr auto BackgroundBoxSkinFXG = "parent/skin/box.svg";
constexpr auto BackgroundProfileFXG = "parent/skin/profile_callout.svg";

constexpr QRgb BAR_GREY = 0x868686;
constexpr auto ProgressMenuButtonBarMiddleButtonFXG = "parent/skin/bar_middle.svg";
constexpr auto ParentButtonBarMiddleButtonFXG = "parent/skin/bar_middle_down.svg";
constexpr auto ProgressMenuButtonBarMiddleButtonSelectedFXG = "parent/skin/bar_middle_selected.svg";
constexpr auto ProgressMenuButtonBarLastButtonFXG = "parent/skin/bar_last.svg";
constexpr auto ProgressMenuButtonBarLastButtonSelectedFXG = "parent/skin/bar_last_selected.svg";

constexpr QRgb WHITE = 0xFFFFFF;
constexpr auto TextInputBorder = "parent/skin/text_input_border.svg";

// Draws nothing.
constexpr auto EmptyDummyBorder = "parent/skin/empty.svg";

// The style that says which colour a piece of art is drawn in; BLUE when it is unset.
constexpr auto BASE_COLOR = "baseColor";

}  // namespace tidewheel::moxui::SkinArt
