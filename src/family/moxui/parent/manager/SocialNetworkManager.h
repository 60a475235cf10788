#pragma once

#include "core/core/Text.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::moxui {

// The addresses of the platform's links to social networks.
class SocialNetworkManager : public Object {
public:
    static constexpr auto FACEBOOK = "facebook";
    static constexpr auto TWITTER = "twitter";
    static constexpr auto FOLLOW = "follow";
    static constexpr auto SHARE = "share";

    // Holds the application key: never log it.
    static QString getUrl(const QString& network, const QString& action) {
        return configText(SDKConfigProperty::GATEWAY) +
               substitute(configText(SDKConfigProperty::SOCIAL_NETWORK_URL),
                          {configText(SDKConfigProperty::APPLICATION_KEY), network, action});
    }
};

}  // namespace tidewheel::moxui
