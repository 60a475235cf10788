/*
 * Holds relative paths as compile-time character pointers, so nothing is loaded or owned here; a
 * picture is looked up only where a constant is used as a source. The compiler does not check that
 * a path matches a file, so renaming a picture means changing its constant too.
 */
#pragma once

// The pictures that ship with the parents' area, as sources for an Image or a button's icon.

namespace tidewheel::moxui {

struct GlobalResources {
    // White, for the tabs.
    static constexpr auto TRACKING_ICON = "parent/icon/tracking.svg";
    static constexpr auto INFO_ICON = "parent/icon/info.svg";
    static constexpr auto SETTINGS_ICON = "parent/icon/settings.svg";

    // Coloured discs: 40 units, and 80 on a phone.
    static constexpr auto PROFILE_ICON = "parent/icon/profile.svg";
    static constexpr auto ACCOUNT_ICON = "parent/icon/account.svg";
    // Not confined to phones: the tablet layout of RegisterForm shows it beside PROFILE_ICON and
    // ACCOUNT_ICON, all at 40 by 40.
    static constexpr auto TRACKING_ICON_PHONE = "parent/icon/tracking_phone.svg";
    static constexpr auto INFO_ICON_PHONE = "parent/icon/info_phone.svg";
    static constexpr auto PROFILE_ICON_PHONE = "parent/icon/profile_phone.svg";
    static constexpr auto ACCOUNT_ICON_PHONE = "parent/icon/account_phone.svg";
    static constexpr auto FACEBOOK_ICON = "parent/icon/facebook.svg";
    static constexpr auto TWITTER_ICON = "parent/icon/twitter.svg";
    static constexpr auto SHARE_ICON = "parent/icon/share_disc.svg";
    static constexpr auto LOCK_ICON = "parent/icon/lock.svg";
    static constexpr auto HELP_ICON = "parent/icon/help.svg";

    static constexpr auto STAR_ICON = "parent/icon/star.svg";
    static constexpr auto NEXT_ICON = "parent/icon/next.svg";
    // SynchForm sets it between the guest's picture and the chosen child's.
    static constexpr auto ARROW = "parent/art/arrow.svg";
    // The phone's login card shows it at 96 by 96.
    static constexpr auto LOGO = "parent/art/logo.svg";
    static constexpr auto PARENT_CENTER = "parent/art/parent_center.svg";
    static constexpr auto SCREEN_MOTHER = "parent/art/mother_app_screen.svg";
    static constexpr auto DECORATOR = "parent/art/decorator.svg";

    // These bear Image::Fill::Stretch.
    static constexpr auto SEPARATOR_LINE = "parent/art/separator_line.svg";
    // An upright line, as its path says, and like its neighbours here it is stretched.
    static constexpr auto SEPARATOR_LINE_ICON = "parent/art/separator_upright.svg";
    static constexpr auto SHARE_HEADER_BG = "parent/art/share_header.svg";
    static constexpr auto BG_POPUPTOP = "parent/art/popup_top.svg";
    static constexpr auto RECOMMENDED_BACKGROUND = "parent/art/recommended_background.svg";
};

}  // namespace tidewheel::moxui
