/*
 * Loads the file through an XMLDataLoader, keeps the resulting tree for get() and announces the
 * end with one event.
 */
#include "sdk/context/config/SDKXMLContextConfig.h"

#include "sdk/context/config/XMLDataLoader.h"
#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

void SDKXMLContextConfig::initialize() {
    _errors.clear();
    _loader = make<XMLDataLoader>();
    _loader->addEventListener(XMLDataLoaderEvent::LOADED, this, &SDKXMLContextConfig::onLoaded);
    _loader->addEventListener(XMLDataLoaderEvent::FAILED, this, &SDKXMLContextConfig::onFailed);
    _loader->load(_url);
}

void SDKXMLContextConfig::onLoaded() {
    try {
        // A document can be well-formed XML and still not be a configuration; object() then
        // throws, and this ends like a file that never came.
        _tree = _loader->object();
    } catch (const Error&) {
        onFailed();
        return;
    }
    sdkLog().debug("Config file loaded {0}", _url);
    // Dropped before the event goes out, so that a listener calling initialize() again does not
    // lose its new loader.
    _loader.reset();
    dispatchEvent(SDKContextConfigEvent(SDKContextConfigEvent::CONFIG_INITIALIZED));
}

void SDKXMLContextConfig::onFailed() {
    sdkLog().warn("Config file failed {0}", _url);
    _loader.reset();
    _errors.append("Config file failed");
    // After a failed reload the settings of an earlier file must not live on.
    _tree = {};
    dispatchEvent(SDKContextConfigEvent(SDKContextConfigEvent::CONFIG_FAILED));
}

Value SDKCustomXMLContextConfig::get(const QString& name) const {
    static const QStringList FIELDS{APPLICATION_KEY, ServiceConfigProperty::GATEWAY, DebugConfigProperty::ACCOUNT_TOKEN,
                                    DebugConfigProperty::PROFILE_TOKEN};
    // An unset URL is given as absent, not as an empty text, so has("url") is false.
    if (name == "url")
        return url().isEmpty() ? Value() : url();
    return FIELDS.contains(name) ? _fields[name] : SDKXMLContextConfig::get(name);
}

}  // namespace tidewheel::platform::sdk
