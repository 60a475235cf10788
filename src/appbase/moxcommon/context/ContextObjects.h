/*
 * Names the entries of the shared ApplicationModel, so that the code which stores an entry and the
 * code which looks it up agree on the key. The strings must differ from one another, because
 * storing under a key replaces its whole entry, object and plain value alike. A lookup for the
 * wrong type gives null and no error.
 */
#pragma once

namespace tidewheel::moxcommon {

// The keys of the shared context. One owner stores each model or manager; everyone else looks it up.
struct ContextObjects {
    // The spelling follows no single pattern: this key has hyphens throughout, while PROFILE_MODEL
    // is "mox-profileModel". Use the constants, since a key built by analogy may find nothing.
    static constexpr auto ACHIEVEMENT_MODEL = "mox-achievement-model";
    static constexpr auto ELEMENT_PROGRESSION_MODEL = "mox-element-progression-model";
    static constexpr auto PROFILE_MODEL = "mox-profileModel";
    static constexpr auto ACCOUNT_MODEL = "mox-accountModel";
    static constexpr auto AVATAR_MODEL = "mox-avatarModel";
    static constexpr auto PROGRESSION_MODEL = "mox-progressionModel";
    static constexpr auto RECOMMENDED_MODEL = "mox-recommendedModel";
    static constexpr auto STAGE_VIDEO_PLAYER = "mox-stage-video-player";
    static constexpr auto DEVICE_MANAGER = "mox-deviceManager";
    static constexpr auto SUPPORTED_ORIENTATIONS_HELPER = "mox-supportedOrientationsHelper";
    static constexpr auto ORIENTATION_MANAGER = "mox-orientationManager";
    static constexpr auto SCREEN_MANAGER = "mox-screenManager";
    static constexpr auto VIEW_MANAGER = "mox-viewManager";
    static constexpr auto OFFLINE_MANAGER = "mox-offlineManager";
    static constexpr auto SYNCH_MANAGER = "mox-synchManager";
    static constexpr auto NATIVE_APPLICATION_MANAGER = "mox-nativeApplicationManager";
    static constexpr auto TOGGLE_COMPONENT_MANAGER = "mox-toggleComponentManager";
    static constexpr auto VERSION_MANAGER = "mox-versionManager";
    static constexpr auto SOCIAL_NETWORK_MANAGER = "mox-socialNetworkManager";
    static constexpr auto APPLICATION_LAUNCHER_MANAGER = "mox-applicationLauncherManager";
    static constexpr auto TRACKING_MANAGER = "mox-trackingManager";
    static constexpr auto ADVERTISER_MANAGER = "mox-advertiserManager";
    static constexpr auto EXPANSION_MANAGER = "mox-expansionManager";
    // The flags are plain values: store them with injectValue() and read them with
    // retreiveValue(), as retreive() looks at the object half of an entry.
    static constexpr auto IS_RELEASE = "mox-isRelease";     // A flag.
    static constexpr auto IS_APP_STORE = "mox-isAppStore";  // A flag.
};

}  // namespace tidewheel::moxcommon
