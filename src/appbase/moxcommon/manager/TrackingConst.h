/*
 * Gives the exact texts under which user actions are logged, for use with trackEvent() or
 * ITrackingManager::logEvent(). An entry is either a complete name, a template with a {0} to fill
 * in, or a prefix that ends in a hyphen and needs a suffix. The constant's own name often differs
 * from its text, so search logged data by the text.
 */
#pragma once

namespace tidewheel::moxcommon {

// The names of analytics events.
struct TrackingConst {
    static constexpr auto SESSION_STARTED = "session-started";
    // With the screen name "home" the logged event is "open-screen-home".
    static constexpr auto OPEN_SCREEN = "open-screen-{0}";  // {0} is the screen name.
    static constexpr auto CLICK_TRACKING_DETAIL = "click-tracking-more-details";
    static constexpr auto CLICK_MY_COLLECTION = "click-my-collection";
    static constexpr auto GAME_MENU_TOUCH_GAME1 = "game-menu-touch-game1";
    static constexpr auto GAME_MENU_TOUCH_GAME2_SINGLE = "game-menu-touch-game2-single";
    static constexpr auto GAME_MENU_TOUCH_GAME2_MULTI = "game-menu-touch-game2-multi";
    static constexpr auto GAME_MENU_TOUCH_GAME3 = "game-menu-touch-game3";
    static constexpr auto GAME_MENU_TOUCH_PROFILE = "game-menu-touch-profile";
    static constexpr auto GAME_MENU_TOUCH_SAUCER = "game-menu-touch-saucer";
    static constexpr auto REGISTER_SCREEN_TOUCH_NEXT = "register-screen-touch-next";
    static constexpr auto REGISTER_SCREEN_TOUCH_LOGIN = "register-screen-touch-login";
    static constexpr auto LOGIN_SCREEN_TOUCH_LOGIN = "login-screen-touch-login";
    static constexpr auto LOGIN_SCREEN_TOUCH_REGISTER = "login-screen-touch-register";
    // PWD is spelled out as "password" in the text.
    static constexpr auto LOGIN_SCREEN_TOUCH_FORGOT_PWD = "login-screen-touch-forgot-password";
    static constexpr auto PROFILE_SCREEN_TOUCH_DONE = "profile-screen-touch-done";
    // The PC_ constants share the text prefix "parent-center-".
    static constexpr auto PC_VIEW_TRACKING = "parent-center-view-tracking";
    static constexpr auto PC_TOUCH_PLANET_ZAZZ = "parent-center-touch-planet-zazz";
    static constexpr auto PC_VIEW_ABOUT = "parent-center-view-about";
    static constexpr auto PC_TOUCH_RATE = "parent-center-touch-rate";
    static constexpr auto PC_VIEW_MANAGE_PROFILES = "parent-center-view-manage-profiles";
    static constexpr auto PC_VIEW_MANAGE_ACCOUNT = "parent-center-view-manage-account";
    static constexpr auto STORE_TOUCH_BUTTON = "store-touch-button";
    // With the suffix "button" this gives the same text as STORE_TOUCH_BUTTON.
    static constexpr auto STORE_TOUCH = "store-touch-";    // A prefix.
    // With the suffix "add" this gives the same text as TOUCH_PLANET_ADD.
    static constexpr auto TOUCH_PLANET = "touch-planet-";  // A prefix of an app's sku or a launcher's id.
    static constexpr auto TOUCH_PLANET_ADD = "touch-planet-add";
    static constexpr auto IN_GAME_ZAZZ_TOUCH_HELP = "in-game-zazz-touch-help-game";
    static constexpr auto CLICK_HOME_SCREEN_PLAY = "click-home-screen-play";
    static constexpr auto FUN_SECTION_TOUCH_SAUCER = "fun-section-touch-saucer";
};

}  // namespace tidewheel::moxcommon
