#pragma once

// Makes the configuration of a context that was given none.

#include "sdk/context/config/ISDKContextConfig.h"

namespace tidewheel::platform::sdk {

struct SDKContextConfigType {
    static constexpr auto XML_CONFIG_TYPE = "xml";
    static constexpr auto CUSTOM_CONFIG_TYPE = "custom";
};

class SDKPlatformContextConfigFactory : public ISDKContextConfigFactory {
public:
    // Where the application's file lies. Set them before the context initializes.
    static inline QString DEFAULT_XML_PATH;
    static inline QString DEFAULT_XML_FILENAME = "context-config.xml";
    // Unless empty, it takes the place of the file's gateway.
    static inline QString gatewayOverride;

    Ref<ISDKContextConfig> create(const QString& type = {}) override;
};

}  // namespace tidewheel::platform::sdk
