/*
 * Combines a configuration with the loading of it: get() searches a tree that stays empty until
 * initialize() has ended well. The derived class puts values set in code in front of the file's.
 */
#pragma once

// Configurations that are read from an XML file.

#include "sdk/context/config/ISDKContextConfig.h"

namespace tidewheel::platform::sdk {

class XMLDataLoader;

// ISDKContextConfig is a virtual base because the derived class below reaches it twice, here and
// through ISDKContextConfigCustomizable. It thus holds one such base, and its get() serves both
// sides.
class SDKXMLContextConfig : public virtual ISDKContextConfig, public ISDKContextConfigInitializable {
public:
    explicit SDKXMLContextConfig(QString url) : _url(std::move(url)) {}

    void initialize() override;
    Value get(const QString& name) const override { return find(_tree, name); }

    const QString& url() const { return _url; }
    // Tells of the latest attempt, as initialize() clears the list.
    bool hasErrors() const { return !_errors.isEmpty(); }
    const QStringList& errors() const { return _errors; }

protected:
    // Has no effect on a tree already loaded; the next initialize() reads the new URL.
    void setUrl(QString url) { _url = std::move(url); }

private:
    void onLoaded();
    void onFailed();

    QString _url;
    // Held only while a load is running; success and failure both drop it.
    Ref<XMLDataLoader> _loader;
    Value _tree;
    QStringList _errors;
};

// A file with five names answered by its setters instead, also while they are unset: "url", "applicationKey",
// "gateway", "accountToken" and "profileToken". Set the URL before initializing.
class SDKCustomXMLContextConfig : public SDKXMLContextConfig, public ISDKContextConfigCustomizable {
public:
    SDKCustomXMLContextConfig() : SDKXMLContextConfig(QString()) {}

    Value get(const QString& name) const override;

    using SDKXMLContextConfig::setUrl;
    // The four getters go through get(), so they see what the setters stored and give an empty
    // text while nothing was set.
    QString applicationKey() const { return getString(APPLICATION_KEY); }
    void setApplicationKey(const QString& applicationKey) override { _fields.set(APPLICATION_KEY, applicationKey); }
    QString gateway() const { return getString(ServiceConfigProperty::GATEWAY); }
    void setGateway(const QString& gateway) override { _fields.set(ServiceConfigProperty::GATEWAY, gateway); }
    QString accountToken() const { return getString(DebugConfigProperty::ACCOUNT_TOKEN); }
    void setAccountToken(const QString& token) override { _fields.set(DebugConfigProperty::ACCOUNT_TOKEN, token); }
    QString profileToken() const { return getString(DebugConfigProperty::PROFILE_TOKEN); }
    void setProfileToken(const QString& token) override { _fields.set(DebugConfigProperty::PROFILE_TOKEN, token); }

private:
    static constexpr auto APPLICATION_KEY = "applicationKey";

    Value _fields = Value::record();
};

}  // namespace tidewheel::platform::sdk
