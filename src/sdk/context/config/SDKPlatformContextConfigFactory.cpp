/*
 * Picks the kind of configuration by type, and lets the application's own file have its gateway
 * replaced from code.
 */
#include "sdk/context/config/SDKPlatformContextConfigFactory.h"

#include "sdk/context/config/SDKCustomContextConfig.h"
#include "sdk/context/config/SDKXMLContextConfig.h"

namespace tidewheel::platform::sdk {
namespace {

class ApplicationConfig : public SDKXMLContextConfig {
public:
    using SDKXMLContextConfig::SDKXMLContextConfig;

    Value get(const QString& name) const override {
        const QString& gateway = SDKPlatformContextConfigFactory::gatewayOverride;
        // The override is read at every lookup, so a change works from the next one on, even when
        // the file gave nothing.
        return name == ServiceConfigProperty::GATEWAY && !gateway.isEmpty() ? gateway : SDKXMLContextConfig::get(name);
    }
};

}  // namespace

Ref<ISDKContextConfig> SDKPlatformContextConfigFactory::create(const QString& type) {
    if (type == SDKContextConfigType::CUSTOM_CONFIG_TYPE)
        return make<SDKCustomContextConfig>();
    if (type == SDKContextConfigType::XML_CONFIG_TYPE)
        return make<SDKCustomXMLContextConfig>();
    // Unknown types end up here too. Path and name are joined now; changing them later does not
    // affect this object.
    return make<ApplicationConfig>(DEFAULT_XML_PATH + DEFAULT_XML_FILENAME);
}

}  // namespace tidewheel::platform::sdk
