#pragma once

// The keys that the family layer reads from context-config.xml, and what each store market offers.

#include <QString>

namespace tidewheel::moxui {

struct SDKConfigProperty {
    static constexpr auto APPLICATION_KEY = "key";
    static constexpr auto GATEWAY = "gateway";
    // One of SupportedMarkets.
    static constexpr auto STORE = "store";

    static constexpr auto GAME_INFO_HTML = "gameInfoHtml";
    static constexpr auto GAME_INFO_HTML_ASSETS_FOLDER = "gameInfoHtmlAssetsFolder";
    static constexpr auto GAME_INFO_ICON = "gameInfoIcon";

    static constexpr auto MOTHER_APP_URL = "motherAppUrl";
    static constexpr auto APP_STORE_URL = "appStoreUrl";
    static constexpr auto SUPPORT_URL = "supportUrl";
    // A path, appended to the gateway.
    static constexpr auto SOCIAL_NETWORK_URL = "socialNetworkUrl";
    static constexpr auto TERM_OF_USE_URL = "tofuUrl";
    static constexpr auto PRIVACY_POLICY_URL = "privacyPolicyUrl";

    // A group that holds "appId" and "appSignature".
    static constexpr auto CHARTBOOST = "chartboost";
    static constexpr auto FLURRY_API_KEY = "flurryApiKey";
    static constexpr auto IOS_APP_ID = "iosAppId";
    static constexpr auto ADX_ACTIVATED = "adXActivated";
    static constexpr auto ADX_CLIENT_ID = "adXClientId";
    static constexpr auto ADX_URL_SCHEME = "adXUrlScheme";
};

struct SupportedMarkets {
    static constexpr auto APPLE = "apple";
    static constexpr auto GOOGLE_PLAY = "google";
    static constexpr auto AMAZON = "amazon";
    static constexpr auto NOOK = "nook";

    static bool isAndroid(const QString& market) { return market == GOOGLE_PLAY || market == AMAZON || market == NOOK; }
    // Store pages open through the e-book store's own opener.
    static bool isNook(const QString& market) { return market == NOOK; }
    // Install tracking.
    static bool isAdXSupported(const QString& market) { return market == APPLE; }
    // Analytics.
    static bool isFlurrySupported(const QString& market) { return isRateBoxSupported(market) || market == AMAZON; }
    // Interstitial adverts.
    static bool isChartboostSupported(const QString& market) { return isFlurrySupported(market); }
    static bool isRateBoxSupported(const QString& market) { return market == APPLE || market == GOOGLE_PLAY; }
};

}  // namespace tidewheel::moxui
