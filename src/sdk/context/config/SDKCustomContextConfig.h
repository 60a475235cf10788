/*
 * Files each setting under a named node, such as the gateway under "services", and finds it again
 * by its bare name through find(). A name whose setter was not called is absent. As the class has
 * no loading step, the context initializer uses it at once.
 */
#pragma once

// A configuration made in code: it loads nothing and holds only what its setters were given.

#include "sdk/context/config/ISDKContextConfig.h"

namespace tidewheel::platform::sdk {

class SDKCustomContextConfig : public ISDKContextConfigCustomizable {
public:
    Value get(const QString& name) const override { return find(_tree, name); }

    void setApplicationKey(const QString& applicationKey) override {
        put(ConfigNodeProperty::APPLICATION, ApplicationConfigProperty::APPLICATION_KEY, applicationKey);
    }
    void setGateway(const QString& gateway) override {
        put(ConfigNodeProperty::SERVICES, ServiceConfigProperty::GATEWAY, gateway);
    }
    void setAccountToken(const QString& accountToken) override {
        put(ConfigNodeProperty::DEBUG, DebugConfigProperty::ACCOUNT_TOKEN, accountToken);
    }
    void setProfileToken(const QString& profileToken) override {
        put(ConfigNodeProperty::DEBUG, DebugConfigProperty::PROFILE_TOKEN, profileToken);
    }

private:
    void put(const QString& node, const QString& name, const QString& value) {
        // The node is made only when missing. Replacing it would lose its other entries: setting
        // the profile token would drop an account token set before.
        if (!_tree.has(node))
            _tree.set(node, Value::record());
        _tree[node].set(name, value);
    }

    Value _tree = Value::record();
};

}  // namespace tidewheel::platform::sdk
