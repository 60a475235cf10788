#pragma once

// The settings of the platform client and the application: a tree of texts, looked up by name at any depth.

#include "core/core/EventDispatcher.h"
#include "core/core/Value.h"

#include <QStringList>

namespace tidewheel::platform::sdk {

struct ConfigNodeProperty {
    static constexpr auto APPLICATION = "application";
    static constexpr auto SERVICES = "services";
    static constexpr auto SESSION = "session";
    static constexpr auto DEBUG = "debug";
};

struct ApplicationConfigProperty {
    static constexpr auto APPLICATION_KEY = "key";
};

struct ServiceConfigProperty {
    static constexpr auto GATEWAY = "gateway";
    static constexpr auto XML_LOCAL_CACHE = "xmlLocalCache";
};

struct SessionConfigProperty {
    static constexpr auto PERSISTENT_DATA = "persistentData";
    static constexpr auto DEFAULT_ONLINE_DATA_SERVICE_TYPE = "defaultOnlineDataServiceType";
};

struct DebugConfigProperty {
    static constexpr auto ACCOUNT_TOKEN = "accountToken";
    static constexpr auto PROFILE_TOKEN = "profileToken";
};

class ISDKContextConfig : public virtual Object {
public:
    // A text, a record or a list; absent for an unknown name and while nothing is loaded.
    virtual Value get(const QString& name) const = 0;

    bool has(const QString& name) const;
    // Empty for an unknown name; a list gives its items joined by ",".
    QString getString(const QString& name) const;
    // The text split at every ",", untrimmed; empty for an unknown name.
    QStringList getArray(const QString& name) const;
    // True only for "true" and "1".
    bool getBoolean(const QString& name, bool defaultValue = false) const;

protected:
    // Depth first; an entry of a node wins over one deeper inside it.
    static Value find(const Value& tree, const QString& name);
};

class SDKContextConfigEvent : public EventKind<SDKContextConfigEvent> {
public:
    static constexpr auto CONFIG_INITIALIZED = "configInitialized";
    static constexpr auto CONFIG_FAILED = "configFailed";

    using EventKind::EventKind;
};

// A configuration that must be loaded before use.
class ISDKContextConfigInitializable : public virtual EventDispatcher {
public:
    // Ends later with CONFIG_INITIALIZED or CONFIG_FAILED.
    virtual void initialize() = 0;
};

class ISDKContextConfigCustomizable : public virtual ISDKContextConfig {
public:
    virtual void setApplicationKey(const QString& applicationKey) = 0;
    virtual void setGateway(const QString& gateway) = 0;
    virtual void setAccountToken(const QString& accountToken) = 0;
    virtual void setProfileToken(const QString& profileToken) = 0;
};

class ISDKContextConfigFactory : public virtual Object {
public:
    // `type` is one of SDKContextConfigType, or empty for the application's own file.
    virtual Ref<ISDKContextConfig> create(const QString& type = {}) = 0;
};

}  // namespace tidewheel::platform::sdk
